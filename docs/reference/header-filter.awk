# SPDX-License-Identifier: MIT
# Reads a public header for Doxygen. The headers carry plain // comments, a
# block right above what it describes; this filter turns such a block into
# a documentation comment (the file's first block into the file's
# description) and a trailing comment on a member into a member comment.
# A block above several declarations, with no blank line between them,
# documents each of them (a member group). Blocks followed by a blank line,
# such as section titles, stay plain comments. Characters that Doxygen
# would take as commands or markup are escaped.

function escape(text) {
    gsub(/[\\@<>%&#$]/, "\\\\&", text)
    return text
}

function indentOf(line) {
    sub(/[^ \t].*/, "", line)
    return line
}

# member(line): the line with a trailing comment made a member comment.
function member(line,    code, text) {
    if (line !~ /^[ \t]*[^ \t\/#].*; *\/\/ /) return line
    code = line
    sub(/ *\/\/ .*/, "", code)
    text = line
    sub(/^.*; *\/\/ /, "", text)
    return code "  ///< " escape(text)
}

# flushRun(): writes the comment block and the lines that follow it.
function flushRun(    i, text, documented, declarations, open, group, line) {
    documented = n > 0 && r > 0
    declarations = 0
    open = 0
    for (i = 1; i <= r; i++) {
        line = run[i]
        sub(/\/\/.*/, "", line)
        open += gsub(/\{/, "{", line) - gsub(/\}/, "}", line)
        if (line ~ /(;|\}) *$/) declarations++
        if (line ~ /(public|protected|private):/) open = 99
    }
    group = documented && declarations > 1 && open == 0
    if (group) print indentOf(block[1]) "///@{"
    for (i = 1; i <= n; i++) {
        if (!documented) {
            print block[i]
            continue
        }
        text = block[i]
        sub(/^[ \t]*\/\/ ?/, "", text)
        if (first && i == 1) print indentOf(block[i]) "/// \\file"
        print indentOf(block[i]) "/// " escape(text)
    }
    for (i = 1; i <= r; i++)
        print member(run[i])
    if (group) print indentOf(block[1]) "///@}"
    n = 0
    r = 0
    first = 0
}

BEGIN { first = 1 }

# The licence line is for tools, not for the reference: an empty line keeps
# the line numbers.
/^\/\/ SPDX-License-Identifier:/ {
    print ""
    next
}

/^[ \t]*\/\// {
    if (r > 0) flushRun()
    block[++n] = $0
    next
}

/^[ \t]*$/ {
    flushRun()
    print
    next
}

{ run[++r] = $0 }

END { flushRun() }
