// SPDX-License-Identifier: MIT
// strstri: the first case-insensitive occurrence of a text.
#include "tessel/strstri.h"

#include <cstring>

#include "strings/fold.h"

namespace tessel {

using detail::foldChar;

// Scans each start whose folded byte equals t's folded first byte and extends the match byte by
// byte, e.g. s "aBc", t "bc" matches at start 1.
char* strstri(const char* s, const char* t) {
    const size_t n = std::strlen(s);
    const size_t m = std::strlen(t);
    if (m == 0) return const_cast<char*>(s);
    const int first = foldChar(t[0]);
    for (size_t start = 0; start < n; ++start) {
        if (foldChar(s[start]) != first) continue;
        size_t matched = 0;
        // Stopping at n keeps the match inside s, so a t longer than the rest leaves matched below
        // m.
        while (start + matched < n && matched < m &&
               foldChar(s[start + matched]) == foldChar(t[matched]))
            ++matched;
        if (matched == m) return const_cast<char*>(s + start);
    }
    return nullptr;
}

}  // namespace tessel
