// SPDX-License-Identifier: MIT
// How an object keeps its program (a header of facts before the program's
// bytes), and RegExpAccess, what the library's date and time readers may do
// with a RegExp beyond its public interface.
#ifndef TESSEL_REGEXP_ACCESS_H
#define TESSEL_REGEXP_ACCESS_H

#include <cstddef>
#include <new>

#include "regexp/facts.h"
#include "tessel/regexp.h"

namespace tessel {

namespace detail {

// What precedes an object's program in the block that holds both: its facts,
// found once when the program is made, and what comparisons with reference
// programs have found (see RegExpAccess::sameAs). A program never changes
// while its block lives, so none of it goes stale.
struct ProgramHeader {
    ProgramFacts facts;
    mutable const char* equalTo;      // a reference program of the same bytes
    mutable const char* differsFrom;  // one of other bytes
};

// Bytes from the block's start to the program; the program stays aligned
// as the block is.
const size_t headerBytes = (sizeof(ProgramHeader) + 15) / 16 * 16;

// headerOf(program): the header before an object's own program.
inline const ProgramHeader* headerOf(const char* program) {
    return std::launder(reinterpret_cast<const ProgramHeader*>(program - headerBytes));
}

// programsEqual(a, b): the two programs hold the same bytes through RE_END.
bool programsEqual(const char* a, const char* b);

// comparedOnce(h, program, reference): whether program, whose header is h,
// holds reference's bytes; compares them when h has no answer for this
// reference yet and keeps the answer in h.
bool comparedOnce(const ProgramHeader* h, const char* program, const char* reference);

struct RegExpAccess {
    // What a reference expression holds: its program and flags.
    struct Reference {
        const char* program;
        int anchored;
        bool ignoreCase;
    };
    // referenceOf(r): r's program and flags; r must have a program, and
    // live (unchanged) as long as the process.
    static Reference referenceOf(const RegExp& r) {
        return Reference{r.program, r.anchored, r.ignoreCase != 0};
    }

    // sameAs(r, reference): r has the reference's flags and a program byte
    // for byte equal to its program, so that every search of r gives what
    // the same search of the reference gives, positions included. The first
    // test of one of r's programs against a reference compares the bytes;
    // the answer is kept in the program's header, so that later tests read
    // it.
    static bool sameAs(const RegExp& r, const Reference& reference) {
        const char* program = r.program;
        if (!program || r.anchored != reference.anchored ||
            (r.ignoreCase != 0) != reference.ignoreCase)
            return false;
        const ProgramHeader* h = headerOf(program);
        return h->equalTo == reference.program || comparedOnce(h, program, reference.program);
    }

    // recordAnchored(r, text, end): the positions that a search of text by
    // r, an anchored expression with a program, leaves: the start at text,
    // and, for a match (end not null), the end at end. A failed search
    // leaves the end as it was.
    static void recordAnchored(RegExp& r, const char* text, const char* end) {
        r.matchStart = text;
        if (end) r.matchEnd = end;
    }
};

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_REGEXP_ACCESS_H
