#!/bin/sh
# SPDX-License-Identifier: MIT
# compare_find.sh BINDIR WORKDIR [EMULATOR...]: tfind and find must name the
# same entries of the demo tree (in any order), for a whole walk, a wildcard,
# a depth limit and the sizes of the files of the long form (a sparse file
# past 4 GiB among them), and of the system's headers under /usr/include;
# with EMULATOR (a cross build) tfind runs through it.
set -eu
bindir=$1
work=$2
shift 2
. "$(dirname "$0")/demo_tree.sh"
. "$(dirname "$0")/emulated.sh"
demo_tree "$work"
if [ $# -gt 0 ]; then
    emulated_programs "$bindir" "$work" "$@"
    bindir=$emulated_bindir
fi
root="$work/demo"
truncate -s 5G "$root/disk.img"
unset SWITCHCHAR PATHSEP
failed=0

# same LABEL TFIND-OUTPUT FIND-OUTPUT: compares two listings as sorted sets.
same() {
    printf '%s\n' "$2" | sort > "$work.tfind"
    printf '%s\n' "$3" | sort > "$work.find"
    if ! diff -u "$work.find" "$work.tfind"; then
        echo "tfind differs from find: $1"
        failed=1
    fi
}

# names ARGS: tfind's names, POSIX paths by default.
names() {
    "$bindir/tfind" "$@"
}

same "every entry" "$(names "$root/*")" "$(find "$root" -mindepth 1)"
same "*.c, ignoring case" "$(names "$root/*.C")" "$(find "$root" -iname '*.c')"
same "*.txt two levels down" "$(names -depth:2 "$root/*.txt")" \
    "$(find "$root" -maxdepth 2 -iname '*.txt')"
same "the start directory only" "$(names -depth:1 "$root/*")" \
    "$(find "$root" -mindepth 1 -maxdepth 1)"
same "sizes of files" \
    "$("$bindir/tfind" -long "$root/*" | awk '$4 ~ /^-a..-$/ { print $1, $5 }')" \
    "$(find "$root" -type f -printf '%s %p\n')"
if [ -d /usr/include ]; then
    same "the system's headers" "$(names "/usr/include/*.h")" "$(find /usr/include -iname '*.h')"
fi

count=$("$bindir/tfind" -count "$root/*" 2>&1 > /dev/null)
expected="$(find "$root" -mindepth 1 | wc -l | tr -d ' ') entries"
if [ "$count" != "$expected" ]; then
    echo "count line: '$count', want '$expected'"
    failed=1
fi
exit $failed
