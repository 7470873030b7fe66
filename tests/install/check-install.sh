#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR and checks what a desktop and a Debian system need
# from it: the icon at every size of the theme, the desktop entry, the AppStream file, the
# manual pages, the licence and the changelog, each carrying the project's version.
# Usage: check-install.sh <build directory> <source directory> <version>
set -eu
build=$1
source=$2
version=$3
here=$(dirname "$0")
id=de.velmo.velmo
# The sizes desktops look for in the hicolor theme, from the 16 pixels of a menu or a panel up.
icon_sizes="16 22 24 32 48 64 128 256"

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

[ -x "$root/bin/velmo" ] || fail "usr/bin/velmo missing or not executable"

desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "desktop entry missing: $desktop"
[ -f "$metainfo" ] || fail "AppStream file missing: $metainfo"

# One square RGBA PNG for every size, a round face on a transparent background: the corners
# clear, the middle solid.
for size in $icon_sizes; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "icon missing: $icon"
        continue
    fi
    if ! seen=$("$here/png_alpha.py" "$icon"); then
        fail "$icon is no 8-bit RGBA PNG file"
        continue
    fi
    set -- $seen
    if [ "$1" != "$size" ] || [ "$2" != "$size" ]; then
        fail "$icon is $1x$2, not ${size}x$size"
    fi
    if [ "$3 $4 $5 $6" != "0 0 0 0" ]; then
        fail "$icon: the corners are not transparent (alpha $3 $4 $5 $6)"
    fi
    [ "$7" = 255 ] || fail "$icon: the middle is not opaque (alpha $7)"
done
if [ -f "$desktop" ]; then
    # Hints are fine (none today); warnings and errors are not.
    if ! report=$(desktop-file-validate "$desktop" 2>&1); then
        fail "desktop-file-validate: $report"
    elif printf '%s\n' "$report" | grep -q 'warning:'; then
        fail "desktop-file-validate: $report"
    fi
    key() { sed -n "s/^$1=//p" "$desktop"; }
    exec_name=$(key Exec | cut -d' ' -f1)
    [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name names no installed program"
    icon_name=$(key Icon)
    [ -n "$(find "$root/share/icons/hicolor" -name "$icon_name.png")" ] ||
        fail "Icon=$icon_name names no installed icon"
    # A menu shows the entry once, under its one main category.
    main=$(key Categories | tr ';' '\n' | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
    [ "$main" = 1 ] || fail "Categories=$(key Categories) has $main main categories, not one"
    # The window's class, which a panel matches against this, is checked on the real window.
    [ -n "$(key StartupWMClass)" ] || fail "no StartupWMClass"
    for word in Arbeitszeit Gleitzeit Überstunden Stechuhr Uhr; do
        key Keywords | tr ';' '\n' | grep -qx "$word" || fail "Keywords lack $word"
    done
fi

if [ -f "$metainfo" ]; then
    # Pedantic and without a single remark.
    if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
        printf '%s\n' "$report" | grep -qE '^[EWIP]:'; then
        fail "appstreamcli validate: $report"
    fi
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream file does not launch $id.desktop"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "the newest AppStream release is '$newest', not $version"
    # The screenshot's address ends in the picture's path in the repository.
    screenshot=$(sed -n 's|.*<image[^>]*>https://[^/]*/\(.*\)</image>.*|\1|p' "$metainfo")
    [ -n "$screenshot" ] && [ -f "$source/$screenshot" ] ||
        fail "the screenshot '$screenshot' is no picture of the repository"
    report=$(appstreamcli validate-tree --no-net "$dest" 2>&1) ||
        fail "appstreamcli validate-tree: $report"
fi

# The manual pages, English and German, compressed, readable by man without a warning, and
# of this version.
for page in man/man1/velmo.1.gz man/de/man1/velmo.1.gz; do
    file=$root/share/$page
    if [ ! -f "$file" ]; then
        fail "manual page missing: $file"
        continue
    fi
    if ! warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null) ||
        [ -n "$warnings" ]; then
        fail "man $file: $warnings"
    fi
    gzip -dc "$file" | grep -q "^\.TH VELMO 1 .*\"Velmo $version\"" ||
        fail "$file is not the page of Velmo $version"
done

# The licence and the Debian changelog, whose newest entry is this version.
doc=$root/share/doc/velmo
grep -q '^License: GPL-3+$' "$doc/copyright" 2>/dev/null || fail "no GPL-3+ in $doc/copyright"
first=$(gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1)
[ "$first" = "velmo ($version) unstable; urgency=medium" ] ||
    fail "$doc/changelog.gz begins '$first', not with version $version"

[ "$status" -eq 0 ] && echo "installation complete and valid"
exit "$status"
