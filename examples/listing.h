// Entry lines shared by the example programs tfind and tlist: attribute
// letters, the long line of an entry and names in drive or POSIX form.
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

// printEntry(entry, name, longForm): writes name on a line of its own to the
// standard output; in the long form the size, the stamp's date and time
// (UTC) and the attribute letters come first.
void printEntry(const Dirent& entry, const CString& name, int longForm);

// countLine(count): "1 entry" or "N entries".
CString countLine(long count);

#endif  // TESSEL_EXAMPLES_LISTING_H
