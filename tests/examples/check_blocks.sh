#!/bin/sh
# SPDX-License-Identifier: MIT
# check_blocks.sh ROOT GUIDE... [--sourced-only GUIDE...]: every fenced code
# block of each guide must follow a line "<!-- from: PATH -->" and hold
# exactly the file ROOT/PATH, a program, its expected output or a session
# that the tests run. After --sourced-only, blocks without such a line (shell
# commands, say) are left alone, and only those with one are checked.
set -eu
root=$1
shift
status=0
sourcedOnly=0
for guide in "$@"; do
    if [ "$guide" = --sourced-only ]; then
        sourcedOnly=1
        continue
    fi
    awk -v root="$root" -v guide="$guide" -v sourcedOnly="$sourcedOnly" '
        function fail(message) { printf "%s:%d: %s\n", guide, FNR, message; bad = 1 }
        function slurp(path,    line, text) {
            text = ""
            while ((getline line < path) > 0) text = text line "\n"
            close(path)
            return text
        }
        /^<!-- from: .* -->$/ { source = $3; next }
        /^```/ {
            if (inside) {
                if (from != "" && block != slurp(root "/" from)) fail("block differs from " from)
                inside = 0
            } else {
                from = source
                if (source == "") {
                    if (!sourcedOnly) fail("code block without a source file")
                } else if ((getline probe < (root "/" source)) < 0) {
                    fail("no file " source)
                    from = ""
                }
                close(root "/" source)
                inside = 1
                block = ""
            }
            source = ""
            next
        }
        inside { block = block $0 "\n"; next }
        { source = "" }
        END {
            if (inside) fail("unclosed code block")
            exit bad
        }
    ' "$root/$guide" || status=1
done
exit $status
