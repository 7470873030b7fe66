#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test as an ordinary user. Root reads a file without read permission and writes into a
# read-only folder, so the cases that need to be refused would pass unseen under root, as CI
# runs. As root the command runs under the unprivileged user VELMO_TEST_USER (default nobody,
# with its own group and no others) with a home, config, cache, runtime and temporary folder of
# its own; as any other user it runs as it is.
# Usage: as-user.sh <command> [args...]
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi

user=${VELMO_TEST_USER:-nobody}
uid=$(id -u "$user")
gid=$(id -g "$user")
[ "$uid" -ne 0 ] || {
    echo "$0: $user is root; VELMO_TEST_USER must name an unprivileged user" >&2
    exit 1
}
as_user() {
    setpriv --reuid="$uid" --regid="$gid" --clear-groups --inh-caps=-all "$@"
}

# Below /tmp, which every user can pass, whatever TMPDIR the caller has.
home=$(mktemp -d /tmp/velmo-as-user.XXXXXX)
trap 'rm -rf "$home"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir "$home/config" "$home/cache" "$home/data" "$home/runtime" "$home/tmp"
chmod 700 "$home/runtime"
chown -R "$uid:$gid" "$home"

# A build the user cannot reach (a clone below root's closed home folder, say) runs as a copy in
# the user's own folder: the tests link Velmo's libraries statically, so the program alone
# suffices, and so does the copy of velmo the test may start.
reachable() {
    as_user test -x "$1"
}
copy_for_user() {
    mkdir -p "$home/bin"
    cp "$1" "$home/bin/"
    chown -R "$uid:$gid" "$home/bin"
    echo "$home/bin/$(basename "$1")"
}
program=$1
shift
if ! reachable "$program"; then
    program=$(copy_for_user "$program")
fi
if [ -n "${VELMO_BINARY:-}" ] && ! reachable "$VELMO_BINARY"; then
    VELMO_BINARY=$(copy_for_user "$VELMO_BINARY")
    export VELMO_BINARY
fi

status=0
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
    XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp as_user "$program" "$@" || status=$?
exit "$status"
