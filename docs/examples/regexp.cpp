// SPDX-License-Identifier: MIT
// Regular expressions: matching, the match position, wildcards and the
// error numbers of patterns that do not compile.
#include <cstdio>

#include <tessel/tessel.h>

int main() {
    // Editor-style syntax: \( \) groups, \1 back-references, \{m,n\} counts.
    RegExp doubled("\\([a-z][a-z]*\\) \\1", 0);
    const char* text = "it was the the end";
    if (doubled.match(text))
        std::printf("doubled word at offset %d, %d characters: %.*s\n",
                    static_cast<int>(doubled.FirstMatchingChar() - text), doubled.MatchLen(),
                    doubled.MatchLen(), doubled.FirstMatchingChar());

    RegExp year("^[0-9]\\{4\\}$", 0);
    std::printf("1980: %d, 80: %d\n", year.match("1980"), year.match("80"));

    // A CString compares equal to an expression that matches it.
    RegExp anyCase("^hello", 1);  // 1: ignore case
    std::printf("HELLO there == ^hello (ignoring case): %d\n", CString("HELLO there") == anyCase);

    // File wildcards become anchored expressions that ignore case.
    RegExp sources = FileExp2RegExp("*.c");
    std::printf("main.C: %d, main.cpp: %d\n", sources.match("main.C"), sources.match("main.cpp"));

    // A pattern that does not compile leaves an object that matches
    // nothing, and its error number in RegExp::re_error.
    const char* bad[] = {"a\\{255\\}",   "a\\{x\\}", "\\(a\\)\\2", "",   "a\\)",
                         "a\\{1,2,3\\}", "a\\{1\\)", "a\\{3,2\\}", "[a-"};
    for (const char* pattern : bad) {
        RegExp broken(pattern, 0);
        std::printf("%-12s error %d, matches \"a\": %d\n", pattern, RegExp::re_error,
                    broken.match("a"));
    }
    return 0;
}
