// SPDX-License-Identifier: MIT
// Internal: path texts joined and converted in one allocation.
#ifndef TESSEL_FILES_PATHTEXT_H
#define TESSEL_FILES_PATHTEXT_H

#include "tessel/cstring.h"

namespace tessel {

namespace detail {

// PathPiece: one text to join. A value whose text ends (at a NUL) before
// its stored length ends the joined text there, as CString concatenation,
// which copies up to the first NUL, does.
struct PathPiece {
    const char* text;
    int storedLength;  // -1 for a plain NUL-terminated text
};

// joinConverted(pieces, count, to): the pieces (at most four) in order, every
// backslash and slash turned into to; when to is NUL the text ends at the
// first separator. One allocation, for the result.
CString joinConverted(const PathPiece* pieces, int count, char to);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_FILES_PATHTEXT_H
