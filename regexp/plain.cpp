// SPDX-License-Identifier: MIT
// The plain backtracker: tries closures longest first and backs off, with no
// memory of what it has tried. It is the reference the bounded matcher is
// tested against, and it runs programs with back-references, whose outcome
// depends on the groups.
//
// Cost: every closure backs off over its run for every way of reaching it,
// so several closures over the same characters cost the product of their run
// lengths (times the start positions of an unanchored search).
#include "regexp/matcher.h"

namespace tessel {

namespace detail {
namespace {

// Where each group started and ended on the path the current attempt has
// taken. advance clears both tables when it starts, a group's start clears
// its end, and backing off restores the ends, so a back-reference only ever
// sees a group closed earlier on the same path over the same subject; a null
// entry means "not recorded". Process-wide, like the library's other state.
const char* groupStart[maxGroups];
const char* groupEnd[maxGroups];

template <bool Fold>
class Plain {
  public:
    Plain(bool groups, MatchSpan& span, long* budget)
        : groups(groups), span(span), budget(budget) {}

    int advance(const char* position, const char* prog) {
        if (groups)
            for (int i = 0; i < maxGroups; ++i)
                groupStart[i] = groupEnd[i] = nullptr;
        return here(position, prog);
    }

  private:
    int here(const char* p, const char* prog);
    int backOff(const char* first, const char* last, int step, const char* rest);
    bool groupText(unsigned n, const char*& start, int& length) const;
    static bool textAt(const char* p, const char* text, int length);

    // spend(n): takes n steps from the budget; false once it is spent.
    bool spend(long n) { return !budget || (*budget -= n) >= 0; }

    const bool groups;
    MatchSpan& span;
    long* const budget;  // steps left, or null for no limit
};

// A group's recorded text, or false when it has not closed in this attempt.
template <bool Fold>
bool Plain<Fold>::groupText(unsigned n, const char*& start, int& length) const {
    if (!groups || n >= static_cast<unsigned>(maxGroups)) return false;
    start = groupStart[n];
    const char* end = groupEnd[n];
    if (!start || !end || end < start) return false;
    length = static_cast<int>(end - start);
    return true;
}

// The group text (none of whose bytes is NUL) is at p; stops at the first
// difference, so p is never read past its terminating NUL.
template <bool Fold>
bool Plain<Fold>::textAt(const char* p, const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (byteAt<Fold>(p + i) != byteAt<Fold>(text + i)) return false;
    return true;
}

template <bool Fold>
int Plain<Fold>::backOff(const char* first, const char* last, int step, const char* rest) {
    if (!groups) {
        // When the rest starts with a one-character element, a position
        // whose byte it rejects fails without a try.
        const unsigned char next = static_cast<unsigned char>(*rest);
        const bool fixed = isOneCharacter(next) && !(next & RE_STAR);
        for (const char* q = last;; q -= step) {
            if (!fixed || matchesOne(next, rest + 1, byteAt<Fold>(q)))
                if (const int r = here(q, rest)) return r;
            if (q - first < step) return 0;
        }
    }
    // A failed try may have closed a group that is still open on the path
    // taken to here; each try starts from the ends recorded on that path.
    const char* ends[maxGroups];
    for (int i = 0; i < maxGroups; ++i)
        ends[i] = groupEnd[i];
    for (const char* q = last;; q -= step) {
        if (const int r = here(q, rest)) return r;
        for (int i = 0; i < maxGroups; ++i)
            groupEnd[i] = ends[i];
        if (q - first < step) return 0;
    }
}

// Recursion depth is at most one level per closure or counted element in the
// program, plus one.
template <bool Fold>
int Plain<Fold>::here(const char* p, const char* prog) {
    if (!spend(1)) return abandoned;
    for (;;) {
        const unsigned char op = static_cast<unsigned char>(*prog++);
        switch (op) {
            case RE_CHAR:
            case RE_ANY:
            case RE_CLASS:
            case RE_NEG_CLASS:
            case RE_WIDE_CLASS:
                if (!matchesOne(op, prog, byteAt<Fold>(p))) return 0;
                ++p;
                prog += elementOperands(op);
                continue;

            case RE_CHAR | RE_STAR:
            case RE_ANY | RE_STAR:
            case RE_CLASS | RE_STAR:
            case RE_NEG_CLASS | RE_STAR:
            case RE_WIDE_CLASS | RE_STAR:
            case RE_CHAR | RE_COUNT:
            case RE_ANY | RE_COUNT:
            case RE_CLASS | RE_COUNT:
            case RE_NEG_CLASS | RE_COUNT:
            case RE_WIDE_CLASS | RE_COUNT: {
                const unsigned char base = baseOf(op);
                int low = 0;
                long extra = 0;
                countsOf(op, prog, low, extra);
                for (int i = 0; i < low; ++i, ++p)
                    if (!matchesOne(base, prog, byteAt<Fold>(p))) return 0;
                const char* const start = p;
                while (extra-- != 0 && matchesOne(base, prog, byteAt<Fold>(p)))
                    ++p;
                if (!spend(p - start)) return abandoned;
                return backOff(start, p, 1, prog + operandBytes(op));
            }

            case RE_END_ANCHOR:
                if (*p) return 0;
                continue;

            case RE_END:
                span.end = p;
                return 1;

            case RE_GROUP_START: {
                const unsigned n = static_cast<unsigned char>(*prog++);
                if (n >= static_cast<unsigned>(maxGroups)) return 0;
                if (groups) {
                    groupStart[n] = p;
                    groupEnd[n] = nullptr;
                }
                continue;
            }

            case RE_GROUP_END: {
                const unsigned n = static_cast<unsigned char>(*prog++);
                if (n >= static_cast<unsigned>(maxGroups)) return 0;
                if (groups) groupEnd[n] = p;
                continue;
            }

            case RE_BACKREF: {
                const char* text = nullptr;
                int length = 0;
                if (!groupText(static_cast<unsigned char>(*prog++), text, length)) return 0;
                if (!textAt(p, text, length)) return 0;
                p += length;
                continue;
            }

            case RE_BACKREF | RE_STAR: {
                const char* text = nullptr;
                int length = 0;
                const bool known = groupText(static_cast<unsigned char>(*prog++), text, length);
                // An empty or unrecorded group repeats as the empty run: the
                // rest is tried once, here.
                if (!known || length == 0) continue;
                const char* const start = p;
                while (textAt(p, text, length))
                    p += length;
                return backOff(start, p, length, prog);
            }

            default:
                // No compile writes any other byte here.
                return 0;
        }
    }
}

template <bool Fold>
int stepWith(const char* subject, const char* prog, bool anchored, bool groups, MatchSpan& span) {
    Plain<Fold> m(groups, span, nullptr);
    if (anchored) {
        span.start = subject;
        return m.advance(subject, prog);
    }
    const char* s = subject;
    if (static_cast<unsigned char>(prog[0]) == RE_CHAR) {
        // Only positions holding the program's first character can start a
        // match.
        const unsigned first = static_cast<unsigned char>(prog[1]);
        do {
            if (byteAt<Fold>(s) == first && m.advance(s, prog)) {
                span.start = s;
                return 1;
            }
        } while (*s++);
        return 0;
    }
    do {
        if (m.advance(s, prog)) {
            span.start = s;
            return 1;
        }
    } while (*s++);
    return 0;
}

}  // namespace

int plainStep(const char* subject, const char* prog, bool anchored, bool fold, bool groups,
              MatchSpan& span) {
    return fold ? stepWith<true>(subject, prog, anchored, groups, span)
                : stepWith<false>(subject, prog, anchored, groups, span);
}

int plainAdvance(const char* position, const char* prog, bool fold, bool groups,
                 MatchSpan& span, long* budget) {
    if (fold) return Plain<true>(groups, span, budget).advance(position, prog);
    return Plain<false>(groups, span, budget).advance(position, prog);
}

}  // namespace detail

}  // namespace tessel
