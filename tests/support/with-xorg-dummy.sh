#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside an Xorg server of its own with the dummy driver (xorg-dummy.conf), whose
# outputs are monitors of their own to Qt: unlike Xvfb's one screen, xrandr can lay them out as
# a desk of several monitors and switch one off while a program runs. Only DUMMY0 is on at
# first. The server picks a free display number and tells it through a pipe.
# Usage: with-xorg-dummy.sh <command> [args...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
xorg_dir=$(mktemp -d)
xorg_pid=""

stop_xorg() {
    if [ -n "$xorg_pid" ]; then
        kill "$xorg_pid" 2>/dev/null || true
        wait "$xorg_pid" 2>/dev/null || true
    fi
    rm -rf "$xorg_dir"
}
trap stop_xorg EXIT
trap 'exit 1' INT TERM

mkfifo "$xorg_dir/display"
Xorg -displayfd 3 -config "$here/xorg-dummy.conf" -noreset -nolisten tcp \
    -logfile "$xorg_dir/xorg.log" 3>"$xorg_dir/display" 2>"$xorg_dir/xorg.err" &
xorg_pid=$!
display_number=""
read -r display_number <"$xorg_dir/display" || true
if [ -z "$display_number" ]; then
    echo "Xorg did not start:" >&2
    cat "$xorg_dir/xorg.err" "$xorg_dir/xorg.log" >&2 2>/dev/null || true
    exit 1
fi
DISPLAY=":$display_number"
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
unset WAYLAND_DISPLAY
"$@"
