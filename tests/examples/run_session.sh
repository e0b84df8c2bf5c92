#!/bin/sh
# SPDX-License-Identifier: MIT
# run_session.sh [--unprivileged] SESSION BINDIR WORKDIR [EMULATOR...]:
# replays a session transcript; with EMULATOR (a cross build: one or more
# words) the programs run through it. Each line "$ command" is run by sh in
# WORKDIR, which holds the demo tree; the transcript's other lines are the
# output expected of the command before them, with "[status N]" after a
# command that ended with status N. WORKDIR reads as /home/ann in commands
# and output (C:\home\ann in drive form), so the transcripts show the paths
# a reader would see.
#
# --unprivileged: the commands run as a user without root's rights, so that
# a directory's permissions hold for them. Run by root, the programs, the
# library and the work directory are copied to a scratch directory the
# user nobody owns and the commands run as nobody; when that cannot be done
# (or the programs need an emulator) the session is skipped with a message
# and status 77.
set -eu
unprivileged=
if [ "$1" = --unprivileged ]; then
    unprivileged=1
    shift
fi
session=$1
bindir=$2
work=$3
shift 3
. "$(dirname "$0")/demo_tree.sh"
. "$(dirname "$0")/emulated.sh"

# skip(why): ends the replay as skipped.
skip() {
    echo "skipped: $1"
    exit 77
}

runner=
if [ -n "$unprivileged" ] && [ "$(id -u)" = 0 ]; then
    [ $# -eq 0 ] || skip "the programs of a cross build run as root only"
    command -v setpriv > /dev/null || skip "no setpriv to give root's rights up"
    uid=$(id -u nobody 2> /dev/null) || skip "no user nobody to give root's rights up to"
    gid=$(id -g nobody)
    library=$(ldd "$bindir/tfind" | awk '/libtessel/ { print $3 }')
    [ -f "$library" ] || skip "the library of $bindir/tfind cannot be found"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessel-session.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    chmod 755 "$scratch"
    mkdir "$scratch/bin"
    cp "$bindir/tfind" "$bindir/tdate" "$bindir/tlist" "$library"* "$scratch/bin"
    export LD_LIBRARY_PATH="$scratch/bin"
    bindir=$scratch/bin
    work=$scratch/ann
    runner="setpriv --reuid=$uid --regid=$gid --clear-groups"
    $runner "$bindir/tdate" 7-1-1980 > /dev/null 2>&1 ||
        skip "the user nobody cannot run the programs from $bindir"
fi

# A previous replay may have left directories without rights.
if [ -d "$work" ]; then chmod -R u+rwX "$work"; fi
demo_tree "$work"
if [ -n "$runner" ]; then chown -R "$uid:$gid" "$work"; fi

# Programs for Windows see the POSIX file system as Wine's drive Z:; the
# library's POSIX layer (natively or under a Linux emulator) as drive C:.
drive=C:
if [ -f "$bindir/tfind.exe" ]; then drive=Z:; fi
if [ $# -gt 0 ]; then
    emulated_programs "$bindir" "$work" "$@"
    bindir=$emulated_bindir
fi
export PATH="$bindir:$PATH"
export TZ=UTC
unset SWITCHCHAR PATHSEP

# The scratch folder spelt as sed patterns: POSIX and drive forms.
posix=$(printf '%s' "$work" | sed 's/[][\\.*^$|]/\\&/g')
native=$(printf '%s%s' "$drive" "$work" | sed 's|/|\\\\|g; s/[].[*^$|]/\\&/g')

actual="$work.actual"
: > "$actual"
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
    '$ '*)
        printf '%s\n' "$line" >> "$actual"
        command=$(printf '%s' "${line#'$ '}" | sed "s|/home/ann|$work|g")
        status=0
        (cd "$work" && $runner sh -c "$command") > "$work.out" 2>&1 || status=$?
        sed "s|$native|C:\\\\home\\\\ann|g; s|$posix|/home/ann|g" "$work.out" >> "$actual"
        if [ "$status" != 0 ]; then printf '[status %s]\n' "$status" >> "$actual"; fi
        ;;
    esac
done < "$session"

chmod -R u+rwX "$work"
diff -u "$session" "$actual"
