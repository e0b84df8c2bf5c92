#!/bin/sh
# run_session.sh SESSION BINDIR WORKDIR [EMULATOR]: replays a session
# transcript; with EMULATOR (a cross build) the programs run through it. Each
# line "$ command" is run by sh in WORKDIR, which holds the demo tree; the
# transcript's other lines are the output expected of the command before
# them, with "[status N]" after a command that ended with status N. WORKDIR
# reads as /home/ann in commands and output (C:\home\ann in drive form), so
# the transcripts show the paths a reader would see.
set -eu
session=$1
bindir=$2
work=$3
emulator=${4:-}
. "$(dirname "$0")/demo_tree.sh"
demo_tree "$work"

if [ -n "$emulator" ]; then
    # A command for each program that runs it through the emulator, with
    # Windows line ends made plain and the program's status kept. The error
    # stream comes first, as it does from an unbuffered stream beside a
    # buffered one.
    wrappers="$work.bin"
    mkdir -p "$wrappers"
    for exe in "$bindir"/*.exe; do
        name=$(basename "$exe" .exe)
        cat > "$wrappers/$name" <<EOF
#!/bin/sh
"$emulator" "$exe" "\$@" > "$work.stdout" 2> "$work.stderr"
status=\$?
tr -d '\\r' < "$work.stderr" >&2
tr -d '\\r' < "$work.stdout"
exit \$status
EOF
        chmod +x "$wrappers/$name"
    done
    bindir=$wrappers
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
