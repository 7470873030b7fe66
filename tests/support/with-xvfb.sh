#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside an X server of its own (Xvfb, see xvfb.sh).
# Usage: with-xvfb.sh <command> [args...]
set -eu
. "$(dirname "$0")/xvfb.sh"
trap stop_xvfb EXIT
trap 'exit 1' INT TERM
start_xvfb "${VELMO_XVFB_SCREEN:-2400x1600x24}"
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
"$@"
