// SPDX-License-Identifier: MIT
// Strings: CString values, 1-based positions, substrings written back,
// formatting and the case-insensitive searches.
#include <cstdio>

#include <tessel/tessel.h>

int main() {
    CString name("report");
    CString file = name + ".txt";  // a new value; name is unchanged
    std::printf("%s has %d characters\n", static_cast<const char*>(file), file.length());

    // Positions count from 1; 0 means "not found".
    std::printf("'.' at %d, 'z' at %d, \"port\" at %d\n", file.pos('.'), file.pos('z'),
                file.pos("port"));

    // A SubCString copies a range and can write it back in place.
    SubCString stem(file, 1, 6);
    std::printf("stem: %s\n", static_cast<const char*>(static_cast<const CString&>(stem)));
    stem = upperCase(stem);
    std::printf("after writing it back: %s\n", static_cast<const char*>(file));

    // sformat builds a new value from a printf format.
    CString line = sformat("%-8s|%5.1f|", "total", 12.5);
    std::printf("%s\n", static_cast<const char*>(line));

    // The trims cut at blanks: rightTrim drops the leading ones, leftTrim
    // keeps what comes before the last one.
    CString padded("   two words");
    std::printf("[%s] [%s]\n", static_cast<const char*>(rightTrim(padded)),
                static_cast<const char*>(leftTrim(padded)));

    // The case-insensitive searches return a pointer into the text searched.
    const char* text = "Read The Manual";
    const char* at = strstri(text, "the");
    std::printf("\"the\" found at offset %d: %s\n", static_cast<int>(at - text), at);
    return 0;
}
