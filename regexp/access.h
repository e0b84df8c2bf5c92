// How an object keeps its program (a header of facts before the program's
// bytes), and RegExpAccess, what the library's date and time readers may do
// with a RegExp beyond its public interface.
#ifndef TESSEL_REGEXP_ACCESS_H
#define TESSEL_REGEXP_ACCESS_H

#include <cstddef>
#include <new>

#include "regexp/facts.h"
#include "tessel/regexp.h"

namespace tessel_detail {

// What precedes an object's program in the block that holds both: its facts,
// found once when the program is made, and the answer to the last
// comparison with a reference program (see RegExpAccess::sameAs). A program
// never changes while its block lives, so neither goes stale.
struct ProgramHeader {
    ProgramFacts facts;
    mutable const char* comparedWith;  // the reference program, or null
    mutable bool equal;                // the program's bytes equal its bytes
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

struct RegExpAccess {
    // sameAs(r, reference): r has reference's flags and a program byte for
    // byte equal to reference's, so that every search of r gives what the
    // same search of reference gives, positions included. reference must
    // have a program and live as long as the process. The first test of one
    // of r's programs compares the bytes; the answer is kept in the
    // program's header, so that later tests read it.
    static bool sameAs(const RegExp& r, const RegExp& reference) {
        if (!r.program || r.anchored != reference.anchored ||
            (r.ignoreCase != 0) != (reference.ignoreCase != 0))
            return false;
        const ProgramHeader* h = headerOf(r.program);
        if (h->comparedWith != reference.program) {
            h->equal = programsEqual(r.program, reference.program);
            h->comparedWith = reference.program;
        }
        return h->equal;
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

}  // namespace tessel_detail

#endif  // TESSEL_REGEXP_ACCESS_H
