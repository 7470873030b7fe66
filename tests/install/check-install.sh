#!/bin/sh
# Installs the build into a scratch DESTDIR and checks what a desktop needs from it.
# Usage: check-install.sh <build directory> <icon size>...
set -eu
build=$1
shift
id=de.velmo.Velmo

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
dest=$work/root
if ! DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi
root=$dest/usr
status=0

fail() {
    echo "FAIL: $*" >&2
    status=1
}

# Reads a big-endian 32-bit number at a byte offset of a file.
be32() {
    od -An -tu1 -j"$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'
}

[ -x "$root/bin/velmo" ] || fail "usr/bin/velmo missing or not executable"

desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "desktop entry missing: $desktop"
[ -f "$metainfo" ] || fail "AppStream file missing: $metainfo"

# One square RGBA PNG for every size of the hicolor theme.
for size in "$@"; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "icon missing: $icon"
        continue
    fi
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is no PNG file"
    width=$(be32 "$icon" 16)
    height=$(be32 "$icon" 20)
    if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        fail "$icon is ${width}x$height, not ${size}x$size"
    fi
    colour_type=$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')
    [ "$colour_type" = 6 ] || fail "$icon has PNG colour type $colour_type, not RGBA (6)"
done

if [ -f "$desktop" ]; then
    # Hints (such as two main categories) are fine; warnings and errors are not.
    if ! report=$(desktop-file-validate "$desktop" 2>&1); then
        fail "desktop-file-validate: $report"
    elif printf '%s\n' "$report" | grep -q 'warning:'; then
        fail "desktop-file-validate: $report"
    fi
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name names no installed program"
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -n "$(find "$root/share/icons/hicolor" -name "$icon_name.png")" ] ||
        fail "Icon=$icon_name names no installed icon"
fi

if [ -f "$metainfo" ]; then
    report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $report"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream file does not launch $id.desktop"
    report=$(appstreamcli validate-tree --no-net "$dest" 2>&1) ||
        fail "appstreamcli validate-tree: $report"
fi

[ "$status" -eq 0 ] && echo "installation complete and valid"
exit "$status"
