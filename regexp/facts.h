// SPDX-License-Identifier: MIT
// ProgramFacts: what a search needs to know of a program that no subject
// changes, found by one walk over it.
#ifndef TESSEL_REGEXP_FACTS_H
#define TESSEL_REGEXP_FACTS_H

#include "regexp/opcodes.h"

namespace tessel {

namespace detail {

struct ProgramFacts {
    // Elements kept for each of the quick tests below; more are left out,
    // which only makes a test weaker, never wrong.
    static const int kept = 8;

    bool known;     // only opcodes the compiler writes
    bool backrefs;  // a back-reference: the plain matcher's case
    short closures;  // starred and counted elements
    bool endAnchored;  // the program ends with $
    // Bytes every match takes at least, and at most (-1: no limit).
    int shortest;
    int longest;
    // For the plain matcher's worst case: closures whose run is limited
    // only by the subject (a star, an open count, or beyond the kept
    // ones), and the extra occurrences of the others.
    short openClosures;
    short countedCount;
    unsigned char countedExtra[kept];
    // Offset of an element every match begins with, or -1.
    short first;
    // Offsets of the elements that must match the subject's last bytes,
    // one each, when the program ends with $ (tailCount 0 otherwise).
    short tailCount;
    short tail[kept];
    // Characters that every match holds in this order (the program's first
    // literal characters that stand alone, without star or count).
    short requiredCount;
    unsigned char required[kept];
};

// factsOf(prog): the facts of a program that holds RE_END; unknown bytes
// stop the walk with known false.
ProgramFacts factsOf(const char* prog);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_REGEXP_FACTS_H
