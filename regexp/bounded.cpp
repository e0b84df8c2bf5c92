// SPDX-License-Identifier: MIT
// The bounded matcher: the plain backtracking order, with a memory of the
// (re-entry point, subject position) pairs it has tried, for programs
// without back-references.
//
// Why the memory is exact: without back-references, whether the program
// matches from a re-entry point at a position depends on nothing else (the
// groups are never read), and a success ends the whole search at once. So a
// pair that is met again has failed before and can be skipped; every try
// still happens in the plain order, so the first success, and with it the
// match and its positions, are the same.
#include <cstdint>
#include <cstring>
#include <memory>

#include "regexp/matcher.h"
#include "regexp/routes.h"

namespace tessel {

namespace detail {
namespace {

// A byte value no subject byte has: passAccepted stops at no byte for it.
const unsigned noByte = 256;

// One starred or counted element, what its run last measured, and the
// stretch of back-off positions last known to fail. Plain data, so that a
// search's array of them costs nothing until used.
struct Closure {
    unsigned char base;    // the one-character element
    const char* operands;  // its operands
    int low;               // occurrences it must take
    long extra;            // further occurrences allowed; -1: any number
    const char* rest;      // the element after it: a re-entry point
    // The rest's first element when it takes at least one byte at once (its
    // base opcode and operands): back-off positions whose byte it rejects
    // fail without a try.
    unsigned char restOp;
    const char* restOperands;
    // The rest is $ and the program's end: only a run that reaches the end
    // of the subject can be followed by a match.
    bool restIsEnd;

    // Every byte from runFrom up to (not including) runTo matches; when
    // runStops is set, the byte at runTo does not.
    bool runKnown;
    bool runStops;
    size_t runFrom;
    size_t runTo;

    // The rest of the program fails at every position failFrom to failTo.
    bool failKnown;
    size_t failFrom;
    size_t failTo;
};

template <bool Fold>
class Bounded {
  public:
    Bounded(const char* subject, size_t length, const char* prog, Closure* closures,
            uint64_t* visited, bool shortestFirst, MatchSpan& span)
        : s(subject),
          n(length),
          prog(prog),
          closures(closures),
          visited(visited),
          shortestFirst(shortestFirst),
          span(span) {}

    // enter(at, row): the program from re-entry point row (0: its start; r:
    // the element after closure r - 1) matches text beginning at offset at.
    int enter(size_t at, int row);

    // Entries made and bytes passed in runs so far: the work the cost bound
    // counts, kept for tests.
    mutable size_t steps = 0;

  private:
    bool accepts(const Closure& c, size_t i) const {
        return matchesOne(c.base, c.operands, byteAt<Fold>(s + i));
    }
    // restMayStart(c, q): the rest after c is worth a try at offset q.
    bool restMayStart(const Closure& c, size_t q) const {
        return !c.restOperands || matchesOne(c.restOp, c.restOperands, byteAt<Fold>(s + q));
    }
    // firstVisit(row, at): marks the pair; false when it was marked before.
    bool firstVisit(int row, size_t at) {
        const size_t bit = static_cast<size_t>(row - 1) * (n + 1) + at;
        uint64_t& word = visited[bit / 64];
        const uint64_t mask = uint64_t(1) << (bit % 64);
        if (word & mask) return false;
        word |= mask;
        return true;
    }
    size_t runEnd(Closure& c, size_t from, size_t limit);
    int runToEnd(Closure& c, size_t p);
    size_t passOver(const Closure& c, size_t q, size_t last) const;
    size_t passAccepted(const Closure& c, size_t q, size_t last, unsigned stop) const;
    template <class Accepts>
    size_t passWhile(size_t q, size_t last, unsigned stop, Accepts accepts) const {
        const size_t from = q;
        while (q < last) {
            const unsigned b = byteAt<Fold>(s + q);
            if (b == stop || b == 0 || !accepts(b)) break;
            ++q;
        }
        steps += q - from;
        return q;
    }
    int backOff(Closure& c, int row, size_t lo, size_t hi);
    int shortestFirstFrom(Closure& c, int row, size_t p);

    const char* const s;
    const size_t n;
    const char* const prog;
    Closure* const closures;
    uint64_t* const visited;
    const bool shortestFirst;
    MatchSpan& span;
};

// runEnd(c, from, limit): the first offset from `from` on whose byte the
// element fails, or limit if every byte before limit matches. A run already
// measured is not scanned again: the closure keeps the last stretch it
// measured and extends it in either direction.
template <bool Fold>
size_t Bounded<Fold>::runEnd(Closure& c, size_t from, size_t limit) {
    size_t y = from;
    if (c.runKnown && from >= c.runFrom && from <= c.runTo) {
        y = c.runTo;
    } else if (c.runKnown && from < c.runFrom) {
        y = passAccepted(c, y, c.runFrom < limit ? c.runFrom : limit, noByte);
        if (y < c.runFrom) {  // stopped short of the known stretch
            c.runFrom = from;
            c.runTo = y;
            c.runStops = y < limit;
            return y;
        }
        c.runFrom = from;
        y = c.runTo;
    } else {
        c.runKnown = true;
        c.runStops = false;
        c.runFrom = c.runTo = from;
    }
    if (y >= limit) return limit;
    if (c.runStops) return y;
    y = passAccepted(c, y, limit, noByte);
    c.runTo = y;
    c.runStops = y < limit;
    return y;
}

// Closure c entered at offset p with nothing but $ after it: of all the
// offsets a back-off would try, in whichever order, only the subject's end
// can succeed, so the closure matches exactly when its run from p takes
// every byte up to the end and that many occurrences are allowed.
template <bool Fold>
int Bounded<Fold>::runToEnd(Closure& c, size_t p) {
    const size_t length = n - p;
    if (length < static_cast<size_t>(c.low)) return 0;
    if (c.extra >= 0 && length - static_cast<size_t>(c.low) > static_cast<size_t>(c.extra))
        return 0;
    if (runEnd(c, p, n) != n) return 0;
    span.end = s + n;
    return 1;
}

// Tries the rest after closure c at every offset from hi down to lo, as the
// plain matcher does, skipping the offsets already known to fail.
template <bool Fold>
int Bounded<Fold>::backOff(Closure& c, int row, size_t lo, size_t hi) {
    for (size_t q = hi;;) {
        if (c.failKnown && q >= c.failFrom && q <= c.failTo) {
            if (c.failFrom <= lo) break;
            q = c.failFrom - 1;
            continue;
        }
        if (restMayStart(c, q) && firstVisit(row, q) && enter(q, row)) return 1;
        if (q == lo) break;
        --q;
    }
    if (c.failKnown && lo <= c.failTo + 1 && hi + 1 >= c.failFrom) {
        if (lo < c.failFrom) c.failFrom = lo;
        if (hi > c.failTo) c.failTo = hi;
    } else {
        c.failKnown = true;
        c.failFrom = lo;
        c.failTo = hi;
    }
    return 0;
}

// passAccepted(c, q, last, stop): the first offset from q on that is last,
// or holds the byte stop, or a byte that c rejects (the terminating NUL
// included). One loop per kind of element keeps the test of each byte
// short.
template <bool Fold>
size_t Bounded<Fold>::passAccepted(const Closure& c, size_t q, size_t last, unsigned stop) const {
    const char* set = c.operands;
    switch (c.base) {
        case RE_NEG_CLASS:
            return passWhile(q, last, stop,
                             [set](unsigned b) { return b >= 128 || !inSet(set, b); });
        case RE_CLASS:
            return passWhile(q, last, stop, [set](unsigned b) { return b < 128 && inSet(set, b); });
        case RE_WIDE_CLASS:
            return passWhile(q, last, stop, [set](unsigned b) { return inSet(set, b); });
        case RE_ANY:
            return passWhile(q, last, stop, [](unsigned) { return true; });
        case RE_CHAR: {
            const unsigned literal = static_cast<unsigned char>(*set);
            return passWhile(q, last, stop, [literal](unsigned b) { return b == literal; });
        }
        default:
            return q;  // no other element is a closure
    }
}

// passOver(c, q, last): when the rest after c starts with a literal, the
// first offset from q on that is last, or holds the literal, or a byte c
// rejects; the shortest-first loop passes every offset before it without a
// try. Otherwise q.
template <bool Fold>
size_t Bounded<Fold>::passOver(const Closure& c, size_t q, size_t last) const {
    if (c.restOp != RE_CHAR || !c.restOperands) return q;
    return passAccepted(c, q, last, static_cast<unsigned char>(*c.restOperands));
}

// Closure c entered at offset p, shortest run first: takes its minimum, then
// tries the rest after each further occurrence, measuring the run only as
// far as the tries go. Offsets known to fail are passed over; in this order
// the stretch kept for them is only ever widened by overlapping stretches,
// so every byte inside it is one the element accepts.
template <bool Fold>
int Bounded<Fold>::shortestFirstFrom(Closure& c, int row, size_t p) {
    size_t q = p;
    for (int i = 0; i < c.low; ++i, ++q)
        if (!accepts(c, q)) return 0;
    const size_t lo = q;
    const size_t last = c.extra < 0 || static_cast<size_t>(c.extra) > n - lo
                            ? n
                            : lo + static_cast<size_t>(c.extra);
    for (;;) {
        if (c.failKnown && q >= c.failFrom && q < c.failTo) {
            // Known to fail up to failTo, with every byte before it one the
            // element accepts: jump there without a scan.
            q = c.failTo;
        } else {
            // Pass the offsets that cannot start the rest, but scan no
            // further than the stretch known to fail: its bytes need no
            // look, and scanning them again at every entry would make a
            // whole-text search quadratic.
            const size_t stop =
                c.failKnown && q < c.failFrom && c.failFrom < last ? c.failFrom : last;
            q = passOver(c, q, stop);
            if (q == stop && stop != last) continue;
            if (restMayStart(c, q) && firstVisit(row, q) && enter(q, row)) return 1;
        }
        if (q >= last || !accepts(c, q)) break;
        ++q;
    }
    if (c.failKnown && lo <= c.failTo && q >= c.failFrom) {
        if (lo < c.failFrom) c.failFrom = lo;
        if (q > c.failTo) c.failTo = q;
    } else {
        c.failKnown = true;
        c.failFrom = lo;
        c.failTo = q;
    }
    return 0;
}

// Recursion depth is at most one level per closure, plus one.
template <bool Fold>
int Bounded<Fold>::enter(size_t at, int row) {
    ++steps;
    const char* e = row == 0 ? prog : closures[row - 1].rest;
    size_t p = at;
    for (;;) {
        const unsigned char op = static_cast<unsigned char>(*e++);
        switch (op) {
            case RE_CHAR:
            case RE_ANY:
            case RE_CLASS:
            case RE_NEG_CLASS:
            case RE_WIDE_CLASS:
                if (!matchesOne(op, e, byteAt<Fold>(s + p))) return 0;
                ++p;
                e += elementOperands(op);
                continue;
            case RE_END_ANCHOR:
                if (p != n) return 0;
                continue;
            case RE_END:
                span.end = s + p;
                return 1;
            case RE_GROUP_START:
            case RE_GROUP_END:
                // No back-reference reads the groups: only the check the
                // plain matcher makes on the number remains.
                if (static_cast<unsigned char>(*e++) >= maxGroups) return 0;
                continue;
            default: {
                // A starred or counted element is the row's own closure; the
                // search takes no program with any other opcode.
                if (!isOneCharacter(op) || !(op & RE_STAR)) return 0;
                Closure& c = closures[row];
                if (c.restIsEnd) return runToEnd(c, p);
                if (shortestFirst) return shortestFirstFrom(c, row + 1, p);
                const size_t cap = n + 1;
                size_t limit = cap;
                if (c.extra >= 0 && static_cast<size_t>(c.low) + static_cast<size_t>(c.extra) < cap - p)
                    limit = p + static_cast<size_t>(c.low) + static_cast<size_t>(c.extra);
                const size_t end = runEnd(c, p, limit);
                if (end - p < static_cast<size_t>(c.low)) return 0;
                return backOff(c, row + 1, p + static_cast<size_t>(c.low), end);
            }
        }
    }
}

template <bool Fold>
int run(const char* subject, size_t length, const char* prog, Closure* closures,
        uint64_t* visited, const char* filter, bool everyStart, bool shortestFirst,
        MatchSpan& span, size_t* steps) {
    Bounded<Fold> m(subject, length, prog, closures, visited, shortestFirst, span);
    int found = 0;
    if (!everyStart) {
        found = m.enter(0, 0);
    } else {
        const unsigned char filterOp = filter ? baseOf(static_cast<unsigned char>(*filter)) : 0;
        for (size_t at = 0; at <= length; ++at) {
            if (filter && !matchesOne(filterOp, filter + 1, byteAt<Fold>(subject + at)))
                continue;
            if (m.enter(at, 0)) {
                span.start = subject + at;
                found = 1;
                break;
            }
        }
    }
    if (steps) *steps = m.steps;
    return found;
}

}  // namespace

int boundedSearch(const char* subject, size_t length, const char* prog, int closureCount,
                  bool fold, const char* filter, bool everyStart, bool shortestFirst,
                  MatchSpan& span, size_t* steps) {
    Closure local[localClosures];
    std::unique_ptr<Closure[]> allocated;
    Closure* closures = local;
    if (closureCount > localClosures) {
        allocated.reset(new Closure[static_cast<size_t>(closureCount)]);
        closures = allocated.get();
    }
    int k = 0;
    for (const char* e = prog; static_cast<unsigned char>(*e) != RE_END;) {
        const unsigned char op = static_cast<unsigned char>(*e);
        if (isOneCharacter(op) && (op & RE_STAR)) {
            Closure& c = closures[k++];
            c = Closure();
            c.base = baseOf(op);
            c.operands = e + 1;
            countsOf(op, e + 1, c.low, c.extra);
            c.rest = e + 1 + operandBytes(op);
            c.restOperands = nullptr;
            c.restIsEnd = static_cast<unsigned char>(c.rest[0]) == RE_END_ANCHOR &&
                          static_cast<unsigned char>(c.rest[1]) == RE_END;
            const char* r = c.rest;
            while (static_cast<unsigned char>(*r) == RE_GROUP_START ||
                   static_cast<unsigned char>(*r) == RE_GROUP_END)
                r += 2;
            const unsigned char next = static_cast<unsigned char>(*r);
            if (isOneCharacter(next)) {
                int low = 1;
                long extra = 0;
                if (next & RE_STAR) countsOf(next, r + 1, low, extra);
                if (low > 0) {
                    c.restOp = baseOf(next);
                    c.restOperands = r + 1;
                }
            }
        }
        e += 1 + operandBytes(op);
    }

    // The visited map: one row of length + 1 bits per closure, for the
    // element after it, where the back-off re-enters the program. The
    // program's start needs no row: the search loop enters it once per
    // position. With each pair entered at most once, a search makes at most
    // closures x (length + 1) entries, and each entry runs the straight
    // elements up to the next closure, measures that closure's run and backs
    // off over it (the run and the stretch known to fail are remembered, so
    // re-entries within one run scan nothing again): O(program elements x
    // subject length) entries, in memory of closures x (length + 1) bits.
    const size_t words = (static_cast<size_t>(closureCount) * (length + 1) + 63) / 64;
    uint64_t localBits[localWords];
    std::unique_ptr<uint64_t[]> allocatedBits;
    uint64_t* visited = localBits;
    if (words > localWords) {
        allocatedBits.reset(new uint64_t[words]());
        visited = allocatedBits.get();
    } else {
        std::memset(localBits, 0, words * sizeof localBits[0]);
    }
    return fold ? run<true>(subject, length, prog, closures, visited, filter, everyStart,
                            shortestFirst, span, steps)
                : run<false>(subject, length, prog, closures, visited, filter, everyStart,
                             shortestFirst, span, steps);
}

}  // namespace detail

}  // namespace tessel
