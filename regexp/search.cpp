// SPDX-License-Identifier: MIT
// The search behind RegExp::match, step and advance: quick tests that rule
// out a subject or a start position, and the choice between the plain, the
// memoising and the lockstep matcher.
#include <cstdint>
#include <cstring>

#include "regexp/facts.h"
#include "regexp/matcher.h"
#include "regexp/routes.h"
#include "tessel/regexp.h"

namespace tessel {

namespace detail {
namespace {

// plainTries: the plain matcher's worst case over positions subject
// positions, saturating.
double plainTries(const ProgramFacts& f, double positions, bool everyStart) {
    double tries = 1;
    for (int i = 0; i < f.openClosures + (everyStart ? 1 : 0) && tries < 1e18; ++i)
        tries *= positions;
    for (int i = 0; i < f.countedCount && tries < 1e18; ++i)
        tries *= f.countedExtra[i] + 1 < positions ? f.countedExtra[i] + 1 : positions;
    return tries;
}

// tailFits: the subject's last bytes are those the elements before the
// program's final $ require; false rules out every match.
template <bool Fold>
bool tailFits(const ProgramFacts& f, const char* prog, const char* subject, size_t length) {
    const size_t k = static_cast<size_t>(f.tailCount);
    if (k == 0) return true;
    if (length < k) return false;
    const char* at = subject + length - k;
    for (size_t i = 0; i < k; ++i) {
        const char* e = prog + f.tail[i];
        if (!matchesOne(baseOf(static_cast<unsigned char>(*e)), e + 1, byteAt<Fold>(at + i)))
            return false;
    }
    return true;
}

// findFolded(s, end, lower): the first byte from s up to end that is the
// lower-case letter lower or its upper-case twin (the two bytes that equal
// lower once the bit of value 32 is set), or end. Eight bytes are tested at
// a time: a byte that folds to lower becomes a zero byte of x, and the
// lowest flagged byte of (x - ones) & ~x & highs is the first zero byte (a
// flag above it may be false, never one below). On a little-endian machine
// the flag gives the byte's place and the last bytes are tested as the word
// that ends at end; elsewhere the byte loop finds them.
const char* findFolded(const char* s, const char* end, unsigned lower) {
    const uint64_t ones = 0x0101010101010101u;
    const uint64_t highs = ones * 0x80u;
    const uint64_t want = ones * lower;
    const auto foldsToLower = [&](const char* at) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return (word | ones * 0x20u) ^ want;  // zero bytes where a byte folds to lower
    };
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (end - s >= 8) {
        for (; end - s >= 8; s += 8) {
            const uint64_t x = foldsToLower(s);
            const uint64_t flags = (x - ones) & ~x & highs;
            if (flags != 0) return s + (__builtin_ctzll(flags) >> 3);
        }
        if (s == end) return end;
        // The bytes before s in the last word are already searched: they
        // become 0xff, which is no zero byte and lends no borrow.
        const int searched = 8 - static_cast<int>(end - s);
        const uint64_t x = foldsToLower(end - 8) | ((uint64_t(1) << (8 * searched)) - 1);
        const uint64_t flags = (x - ones) & ~x & highs;
        return flags != 0 ? end - 8 + (__builtin_ctzll(flags) >> 3) : end;
    }
#else
    while (end - s >= 8) {
        const uint64_t x = foldsToLower(s);
        if (((x - ones) & ~x & highs) != 0) break;
        s += 8;
    }
#endif
    while (s < end && (static_cast<unsigned char>(*s) | 32u) != lower)
        ++s;
    return s;
}

// requiredFound: the subject holds the program's required characters in
// order; false rules out every match.
template <bool Fold>
bool requiredFound(const ProgramFacts& f, const char* subject, size_t length) {
    const char* s = subject;
    const char* const end = subject + length;
    for (int i = 0; i < f.requiredCount; ++i) {
        const unsigned c = f.required[i];
        if (!Fold || c - 'A' >= 26u) {
            // Folding changes no byte that could equal c, or none at all
            // (a lower-case c is never met in a folded subject).
            if (Fold && c - 'a' < 26u) return false;
            s = static_cast<const char*>(std::memchr(s, static_cast<int>(c), static_cast<size_t>(end - s)));
            if (!s) return false;
        } else {
            s = findFolded(s, end, c | 32u);
            if (s == end) return false;
        }
        ++s;
    }
    return true;
}

// plainFrom: the plain matcher at subject, or from there at every start
// whose byte the first element accepts, with a budget or none.
template <bool Fold>
int plainFrom(const char* subject, size_t length, const char* prog, const ProgramFacts& f,
              bool everyStart, long* budget, MatchSpan& span) {
    if (!everyStart) return plainAdvance(subject, prog, Fold, f.backrefs, span, budget);
    const char* first = f.first >= 0 ? prog + f.first : nullptr;
    const unsigned char firstOp = first ? baseOf(static_cast<unsigned char>(*first)) : 0;
    for (size_t at = 0; at <= length; ++at) {
        if (first && !matchesOne(firstOp, first + 1, byteAt<Fold>(subject + at))) continue;
        const int r = plainAdvance(subject + at, prog, Fold, f.backrefs, span, budget);
        if (r == abandoned) return r;
        if (r) {
            span.start = subject + at;
            return 1;
        }
    }
    return 0;
}

// The route: programs with back-references, or whose plain worst case stays
// within plainTriesPerByte steps a byte, take the plain matcher. A match
// that must span the whole subject goes to the memoising matcher, shortest
// runs first. Others try the plain matcher on a budget of plainStepsPerByte
// first (most subjects settle at once) and, when it is spent, start over
// with the memoising matcher, which gives the same answer: the plain matcher
// changes nothing before it succeeds. Beyond the visited map's budget the
// lockstep matcher runs instead, in memory that does not grow with the
// subject; it also takes over, after the same budget, a program that holds
// a byte no compile writes (the plain matcher ends every path there).
template <bool Fold>
int searchWith(const char* subject, const char* prog, const ProgramFacts& f, bool everyStart,
               Route route, MatchSpan& span) {
    if (!f.known) {
        // The facts stop at the unknown byte; no quick test applies.
        if (f.backrefs || (f.closures == 0 && route != Route::lockstep)) {
            if (everyStart) return plainStep(subject, prog, false, Fold, true, span);
            return plainAdvance(subject, prog, Fold, true, span);
        }
        const size_t length = std::strlen(subject);
        if (route != Route::lockstep) {
            long budget = static_cast<long>(plainStepsPerByte * (static_cast<double>(length) + 1));
            const int r = plainFrom<Fold>(subject, length, prog, f, everyStart, &budget, span);
            if (r != abandoned) return r;
        }
        return lockstepSearch(subject, length, prog, Fold, nullptr, everyStart, span);
    }
    const size_t length = std::strlen(subject);
    const char* first = f.first >= 0 ? prog + f.first : nullptr;
    if (route == Route::lockstep && !f.backrefs)
        return lockstepSearch(subject, length, prog, Fold, first, everyStart, span);
    // A match takes at least the shortest length; one that must span the
    // whole subject, at most the longest.
    if (length < static_cast<size_t>(f.shortest)) return 0;
    if (!everyStart && f.endAnchored && f.longest >= 0 && length > static_cast<size_t>(f.longest))
        return 0;
    if (!tailFits<Fold>(f, prog, subject, length) || !requiredFound<Fold>(f, subject, length))
        return 0;
    const double positions = static_cast<double>(length) + 1;
    if (f.backrefs || f.closures == 0 ||
        (route == Route::chosen &&
         plainTries(f, positions, everyStart) <= plainTriesPerByte * positions))
        return plainFrom<Fold>(subject, length, prog, f, everyStart, nullptr, span);
    // With one start and a final $ every match spans the same text, so the
    // order of the tries cannot show: shortest runs first find it sooner.
    const bool wholeText = !everyStart && f.endAnchored;
    if (route != Route::bounded && !(route == Route::chosen && wholeText)) {
        long budget = route == Route::abandoning ? 1 : static_cast<long>(plainStepsPerByte * positions);
        const int r = plainFrom<Fold>(subject, length, prog, f, everyStart, &budget, span);
        if (r != abandoned) return r;
    }
    if (route == Route::chosen && f.closures * positions > visitedBitsBudget)
        return lockstepSearch(subject, length, prog, Fold, first, everyStart, span);
    return boundedSearch(subject, length, prog, f.closures, Fold, first, everyStart, wholeText,
                         span);
}

int searchFolding(const char* subject, const char* prog, const ProgramFacts* facts,
                  bool everyStart, bool fold, Route route, MatchSpan& span) {
    ProgramFacts found;
    if (!facts) found = factsOf(prog);
    const ProgramFacts& f = facts ? *facts : found;
    return fold ? searchWith<true>(subject, prog, f, everyStart, route, span)
                : searchWith<false>(subject, prog, f, everyStart, route, span);
}

}  // namespace

int search(const char* subject, const char* prog, const ProgramFacts* facts, bool anchored,
           bool fold, MatchSpan& span, Route route) {
    if (anchored) span.start = subject;
    return searchFolding(subject, prog, facts, !anchored, fold, route, span);
}

int advanceAt(const char* position, const char* prog, const ProgramFacts* facts, bool fold,
              MatchSpan& span, Route route) {
    return searchFolding(position, prog, facts, false, fold, route, span);
}

}  // namespace detail

}  // namespace tessel
