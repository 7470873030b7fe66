#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with an X server and a Wine prefix of its own: the Windows tests run in it side
# by side. The prefix is made afresh in the given folder (that takes Wine a while, so once per
# run, not per test) and its Wine server is kept running until the command ends.
# Usage: with-wine.sh <prefix folder> <command> [args...]
set -eu
prefix=$1
shift
geometry=${VELMO_XVFB_SCREEN:-1600x1200x24}
fifo_dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$fifo_dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
read -r display_number <"$fifo_dir/display"
DISPLAY=":$display_number"
export DISPLAY
unset WAYLAND_DISPLAY

# Without Mono and Gecko, whose download Wine would otherwise offer.
WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
rm -rf "$prefix"
mkdir -p "$prefix"
# One Wine server for everything that follows, instead of one started and stopped per program.
wineserver -p
echo "with-wine.sh: making the Wine prefix $prefix"
wineboot --init >"$fifo_dir/wineboot.log" 2>&1 || {
    cat "$fifo_dir/wineboot.log" >&2
    exit 1
}
"$@"
