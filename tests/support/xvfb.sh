# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by with-xvfb.sh and with-wine.sh: an X server of the script's own (Xvfb), so that tests
# running side by side never share a display. The server picks a free display number and tells
# it through a pipe.
#   start_xvfb <geometry>   starts it; exports DISPLAY, drops WAYLAND_DISPLAY
#   stop_xvfb               ends it again (harmless when none runs)

xvfb_pid=""
xvfb_dir=""

start_xvfb() {
    xvfb_dir=$(mktemp -d)
    mkfifo "$xvfb_dir/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$xvfb_dir/display" \
        2>"$xvfb_dir/xvfb.log" &
    xvfb_pid=$!
    display_number=""
    read -r display_number <"$xvfb_dir/display" || true
    if [ -z "$display_number" ]; then
        echo "Xvfb did not start:" >&2
        cat "$xvfb_dir/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$display_number"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
    if [ -n "$xvfb_dir" ]; then
        rm -rf "$xvfb_dir"
        xvfb_dir=""
    fi
}
