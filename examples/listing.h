// SPDX-License-Identifier: MIT
// Entry lines shared by the example programs tfind and tlist: attribute
// letters, the long line of an entry, sizes the short way, names in drive or
// POSIX form, and the test that a directory can be read.
#ifndef TESSEL_EXAMPLES_LISTING_H
#define TESSEL_EXAMPLES_LISTING_H

#include <tessel/tessel.h>

// attributeLetters(mode): five columns, "d" directory, "a" archive, "r"
// read-only, "h" hidden, "l" link, "-" where the bit is clear.
CString attributeLetters(unsigned long mode);

// displayName(name, posix): name itself, or with posix set the POSIX path
// of a drive-letter name ("C:\usr\x.h" gives "/usr/x.h", "C:\" gives "/").
CString displayName(const CString& name, int posix);

// isDotName(name): 1 for the entries "." and "..", else 0.
int isDotName(const CString& name);

// hasWildcard(pattern): 1 when the last component holds *, ? or [.
int hasWildcard(const char* pattern);

// humanSize(size): the size in bytes below 1024, else in the largest unit
// of K, M, G, T, P and E (powers of 1024) that leaves at least 1, rounded
// up: one decimal below 10 ("1.5K", "5.0G"), none from 10 on ("10K").
CString humanSize(unsigned long long size);

// EntryFormat: how printEntry writes an entry.
struct EntryFormat {
    int longForm = 0;  // size, date, time and attributes before the name
    int human = 0;     // the size as humanSize gives it
    char end = '\n';   // written after the name ('\0' for xargs -0)
};

// printEntry(entry, name, format): writes name and the end character to the
// standard output; in the long form the whole size (fullSize), the stamp's date and
// time (UTC) and the attribute letters come first.
void printEntry(const Dirent& entry, const CString& name, const EntryFormat& format);

// countLine(count): "1 entry" or "N entries".
CString countLine(long count);

// readable(dir, why): 1 when the directory (a full native path) can be
// listed; 0 when it exists but cannot be read, -1 when it does not exist or
// is no directory, each with the system's reason in why ("Permission
// denied", "No such file or directory"). A name too long to be opened as a
// whole counts as readable: the walker opens each directory from its
// parent, and only a failure of that tells.
int readable(const CString& dir, CString& why);

// wildcardProblem(wildcard): empty when the wildcard converts into an
// expression that compiles; otherwise what is wrong with it, from the
// library's error number ("holds a class [...] that is not closed (error
// 49)").
CString wildcardProblem(const CString& wildcard);

#endif  // TESSEL_EXAMPLES_LISTING_H
