# SPDX-License-Identifier: MIT
# Runs the example programs of a cross build through its emulator.
# emulated_programs BINDIR WORK EMULATOR...: writes, into WORK.bin, a command
# for each of tfind, tdate and tlist (BINDIR/NAME or BINDIR/NAME.exe) that
# runs the program through EMULATOR (one or more words, such as a loader and
# its options), with Windows line ends made plain and the program's status
# kept; the error stream comes first, as it does from an unbuffered stream
# beside a buffered one. Sets emulated_bindir to WORK.bin.
emulated_programs() {
    em_bindir=$1
    em_work=$2
    shift 2
    em_words=""
    for em_word in "$@"; do
        em_words="$em_words '$(printf '%s' "$em_word" | sed "s/'/'\\\\''/g")'"
    done
    emulated_bindir="$em_work.bin"
    mkdir -p "$emulated_bindir"
    for em_name in tfind tdate tlist; do
        em_exe="$em_bindir/$em_name"
        [ -f "$em_exe" ] || em_exe="$em_bindir/$em_name.exe"
        [ -f "$em_exe" ] || continue
        cat > "$emulated_bindir/$em_name" <<WRAPPER
#!/bin/sh
$em_words "$em_exe" "\$@" > "$em_work.stdout" 2> "$em_work.stderr"
status=\$?
tr -d '\\r' < "$em_work.stderr" >&2
tr -d '\\r' < "$em_work.stdout"
exit \$status
WRAPPER
        chmod +x "$emulated_bindir/$em_name"
    done
}
