// SPDX-License-Identifier: MIT
// Internal interface of the matchers: the plain backtracker (the reference),
// the bounded one, the search that chooses between them, and what all of
// them share (case folding, one-character elements).
#ifndef TESSEL_REGEXP_MATCHER_H
#define TESSEL_REGEXP_MATCHER_H

#include <cstddef>

#include "regexp/opcodes.h"

namespace tessel {

namespace detail {

// Where a match lies: start is set by searches, end by every success.
struct MatchSpan {
    const char* start = nullptr;
    const char* end = nullptr;
};

// foldByte(c): c with a-z upper-cased, as upperCase folds a subject.
inline unsigned foldByte(unsigned c) {
    return c - 'a' < 26u ? c - ('a' - 'A') : c;
}

// The byte at p, folded when Fold is set: ignore-case matching folds the
// subject while it reads it instead of matching an upper-cased copy.
template <bool Fold>
inline unsigned byteAt(const char* p) {
    const unsigned c = static_cast<unsigned char>(*p);
    return Fold ? foldByte(c) : c;
}

// matchesOne(op, operands, c): the one-character element with base opcode op
// accepts the subject byte c (0 to 255). No element ever consumes the
// terminating NUL, whatever its operands say.
inline bool matchesOne(unsigned char op, const char* operands, unsigned c) {
    if (c == 0) return false;
    switch (op) {
        case RE_CHAR:
            return static_cast<unsigned char>(*operands) == c;
        case RE_ANY:
            return true;
        case RE_CLASS:
            return c < 128 && inSet(operands, c);
        case RE_NEG_CLASS:
            return c >= 128 || !inSet(operands, c);
        case RE_WIDE_CLASS:
            return inSet(operands, c);
        default:
            return false;
    }
}

// countsOf(op, operands, low, extra): the minimum and the occurrences allowed
// beyond it of a starred (0 and -1 for no limit) or counted one-character
// element; an open count allows openCountExtra beyond its minimum.
inline void countsOf(unsigned char op, const char* operands, int& low, long& extra) {
    if ((op & RE_COUNT) != RE_COUNT) {
        low = 0;
        extra = -1;  // a star: the whole run
        return;
    }
    const char* counts = operands + elementOperands(op);
    low = static_cast<unsigned char>(counts[0]);
    const int high = static_cast<unsigned char>(counts[1]);
    extra = high == 255 ? openCountExtra : high - low;
}

// What plainAdvance returns when it has spent its budget.
const int abandoned = -1;

// plainStep / plainAdvance: the plain backtracker, with no memory of what it
// has tried. With groups set it records groups for back-references exactly
// as the matcher always has (cleared at each advance, ends restored on
// backing off); without, it skips them, which changes nothing for a program
// without back-references. Fold matches as if the subject were upper-cased.
// step sets span.start and span.end on success; advance span.end only.
// advance with a budget (steps: tries and bytes scanned) gives up with
// `abandoned` once it is spent, leaving span as it was.
int plainStep(const char* subject, const char* prog, bool anchored, bool fold, bool groups,
              MatchSpan& span);
int plainAdvance(const char* position, const char* prog, bool fold, bool groups,
                 MatchSpan& span, long* budget = nullptr);

// boundedSearch(subject, length, prog, fold, filter, everyStart, span): the
// memoising backtracker, for programs without back-references that hold only
// opcodes the compiler writes; length is strlen(subject). Tries the program
// at subject, or with everyStart at every position up to the end, leftmost
// first, skipping positions whose byte the one-character element at filter
// (when not null) rejects. Same result and span as the plain matcher; sets
// span.start only when it tries every start. shortestFirst backs closures
// off from the shortest run up, which finds a match sooner when the order
// cannot change it: a single start and a program ending with $, so that
// every match spans the same text. With steps set, stores there the work
// done: entries into the program plus bytes passed over in runs, the
// quantity the cost bound limits.
int boundedSearch(const char* subject, size_t length, const char* prog, int closures, bool fold,
                  const char* filter, bool everyStart, bool shortestFirst, MatchSpan& span,
                  size_t* steps = nullptr);

// lockstepSearch(subject, length, prog, fold, filter, everyStart, span):
// the same search as boundedSearch, for programs without back-references,
// with every backtracking path advanced together a byte at a time in the
// plain order: O(program places x (length + 1)) steps in memory that does
// not grow with the subject. It also takes a program holding a byte the
// plain matcher rejects, which ends every path that reaches it.
int lockstepSearch(const char* subject, size_t length, const char* prog, bool fold,
                   const char* filter, bool everyStart, MatchSpan& span);

struct ProgramFacts;

// search(subject, prog, facts, anchored, fold, span): the leftmost match, as
// plainStep finds it, through whichever matcher is bounded for this program
// and subject; facts are the program's (null: found afresh). advanceAt: the
// match at exactly position, as plainAdvance finds it. The route is chosen
// by the program and the subject; tests force the others on small inputs.
enum class Route {
    chosen,      // as the library matches
    bounded,     // the memoising matcher for every program it can run
    abandoning,  // the plain matcher on a budget of one step, then bounded
    lockstep,    // the lockstep matcher for every program it can run, as
                 // beyond the visited map's budget
};
int search(const char* subject, const char* prog, const ProgramFacts* facts, bool anchored,
           bool fold, MatchSpan& span, Route route = Route::chosen);
int advanceAt(const char* position, const char* prog, const ProgramFacts* facts, bool fold,
              MatchSpan& span, Route route = Route::chosen);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_REGEXP_MATCHER_H
