#!/bin/sh
# run_session.sh SESSION BINDIR WORKDIR [EMULATOR...]: replays a session
# transcript; with EMULATOR (a cross build: one or more words) the programs
# run through it. Each line "$ command" is run by sh in WORKDIR, which holds
# the demo tree; the transcript's other lines are the output expected of the
# command before them, with "[status N]" after a command that ended with
# status N. WORKDIR reads as /home/ann in commands and output (C:\home\ann in
# drive form), so the transcripts show the paths a reader would see.
set -eu
session=$1
bindir=$2
work=$3
shift 3
. "$(dirname "$0")/demo_tree.sh"
. "$(dirname "$0")/emulated.sh"
demo_tree "$work"

if [ $# -gt 0 ]; then
    emulated_programs "$bindir" "$work" "$@"
    bindir=$emulated_bindir
fi
export PATH="$bindir:$PATH"
export TZ=UTC
unset SWITCHCHAR PATHSEP

# The scratch folder spelt as sed patterns: POSIX and drive forms.
posix=$(printf '%s' "$work" | sed 's/[][\\.*^$|]/\\&/g')
drive=$(printf 'C:%s' "$work" | sed 's|/|\\\\|g; s/[].[*^$|]/\\&/g')

actual="$work.actual"
: > "$actual"
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
    '$ '*)
        printf '%s\n' "$line" >> "$actual"
        command=$(printf '%s' "${line#'$ '}" | sed "s|/home/ann|$work|g")
        status=0
        (cd "$work" && sh -c "$command") > "$work.out" 2>&1 || status=$?
        sed "s|$drive|C:\\\\home\\\\ann|g; s|$posix|/home/ann|g" "$work.out" >> "$actual"
        if [ "$status" != 0 ]; then printf '[status %s]\n' "$status" >> "$actual"; fi
        ;;
    esac
done < "$session"

diff -u "$session" "$actual"
