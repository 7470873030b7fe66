#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with an X server and a Wine prefix of its own: the Windows tests run in it side
# by side. The prefix is made afresh in the given folder (that takes Wine a while, so once per
# run, not per test) and its Wine server is kept running until the command ends.
# Everything the run writes stays inside that folder: the command gets a home and XDG folders
# of its own there, and Wine's menu builder, which would copy each Start-menu shortcut into the
# desktop's menus and icons, is left out.
# Usage: with-wine.sh <prefix folder> <command> [args...]
set -eu
prefix=$1
shift
. "$(dirname "$0")/../support/xvfb.sh"
wm_state_pid=""
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    [ -z "$wm_state_pid" ] || kill "$wm_state_pid" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A test stopped half-way may have left a file it made undeletable (installer_under_wine.py).
if [ -d "$prefix" ]; then
    chmod -R u+w "$prefix" 2>/dev/null || true
    [ "$(id -u)" != 0 ] || chattr -R -i "$prefix" 2>/dev/null || true
fi
rm -rf "$prefix"
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
start_xvfb "${VELMO_XVFB_SCREEN:-1600x1200x24}"
# The server has no window manager; Wine 10 hides a window it has shown only once one has
# answered in WM_STATE (wm_state.py).
"$(dirname "$0")/wm_state.py" &
wm_state_pid=$!

# Wine links the prefix's Desktop and Documents to folders of the home, and desktop programs
# write below the XDG folders: all of them inside the prefix's folder.
HOME=$prefix/home
XDG_CONFIG_HOME=$HOME/.config
XDG_DATA_HOME=$HOME/.local/share
XDG_CACHE_HOME=$HOME/.cache
XDG_STATE_HOME=$HOME/.local/state
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"

# Without Mono and Gecko, whose download Wine would otherwise offer, and without the menu
# builder.
WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
# One Wine server for everything that follows, instead of one started and stopped per program.
wineserver -p
echo "with-wine.sh: making the Wine prefix $prefix"
wineboot --init >"$prefix/wineboot.log" 2>&1 || {
    cat "$prefix/wineboot.log" >&2
    exit 1
}
"$@"
