// RegExp::step and RegExp::advance, and the search behind RegExp::match: a
// look at the program, cheap tests that rule out a subject or a start
// position, and the choice between the plain and the bounded matcher.
#include <cstring>

#include "regexp/matcher.h"
#include "tessel/regexp.h"

namespace tessel_detail {
namespace {

// Bits of visited map one search may use (512 KiB): closures x (subject
// length + 1) must stay within it, or the plain matcher runs instead.
const size_t visitedBitsBudget = size_t(1) << 22;

// The plain matcher runs when its own worst case, the product of what each
// closure can back off over (times the start positions when unanchored),
// stays within this many tries per subject byte: it is then as bounded as
// the memoising one and needs no set-up.
const double plainTriesPerByte = 64;

// Elements before $ that are checked against the subject's last bytes.
const int maxTail = 8;

// What a search needs to know of a program.
struct Shape {
    bool known = true;        // only opcodes the compiler writes
    bool backrefs = false;    // a back-reference: the plain matcher's case
    int closures = 0;         // starred and counted elements
    double plainTries = 1;    // the plain matcher's worst case, saturating
    const char* first = nullptr;  // an element every match starts with
    const char* tail[maxTail];    // the fixed elements right before $
    int tailCount = 0;
};

Shape shapeOf(const char* prog, size_t length, bool everyStart) {
    Shape s;
    const double positions = static_cast<double>(length) + 1;
    if (everyStart) s.plainTries = positions;
    bool leading = true;  // no element that consumes has been seen yet
    unsigned char previous = 0;
    for (const char* e = prog;;) {
        const unsigned char op = static_cast<unsigned char>(*e);
        if (op == RE_END) break;
        previous = op;
        const int operands = operandBytes(op);
        if (operands < 0) {
            s.known = false;
            return s;
        }
        if (op == RE_BACKREF || op == (RE_BACKREF | RE_STAR)) {
            s.backrefs = true;
            s.tailCount = 0;
            leading = false;
        } else if (op == RE_END_ANCHOR) {
            // Only a $ right before the end leaves its tail in force.
            if (static_cast<unsigned char>(e[1]) != RE_END) s.tailCount = -maxTail - 1;
        } else if (isOneCharacter(op)) {
            if (leading) {
                int low = 1;
                long extra = 0;
                if (op & RE_STAR) countsOf(op, e + 1, low, extra);
                if (low > 0) s.first = e;
                leading = false;
            }
            if (op & RE_STAR) {
                ++s.closures;
                int low = 0;
                long extra = 0;
                countsOf(op, e + 1, low, extra);
                const double run = extra < 0 || extra + 1 > positions ? positions : extra + 1;
                s.plainTries = s.plainTries * run > 1e18 ? 1e18 : s.plainTries * run;
                s.tailCount = 0;
            } else if (s.tailCount >= 0) {
                if (s.tailCount == maxTail) {
                    std::memmove(s.tail, s.tail + 1, sizeof s.tail[0] * (maxTail - 1));
                    --s.tailCount;
                }
                s.tail[s.tailCount++] = e;
            }
        }
        e += 1 + operands;
    }
    // The tail counts only before a $ that ends the program.
    if (s.tailCount < 0 || previous != RE_END_ANCHOR) s.tailCount = 0;
    return s;
}

// tailFits: the subject ends as the fixed elements right before the
// program's final $ require; false rules out every match.
template <bool Fold>
bool tailFits(const Shape& shape, const char* subject, size_t length) {
    if (shape.tailCount == 0) return true;
    const size_t k = static_cast<size_t>(shape.tailCount);
    if (length < k) return false;
    const char* at = subject + length - k;
    for (size_t i = 0; i < k; ++i) {
        const unsigned char op = static_cast<unsigned char>(*shape.tail[i]);
        if (!matchesOne(op, shape.tail[i] + 1, byteAt<Fold>(at + i))) return false;
    }
    return true;
}

template <bool Fold>
int searchWith(const char* subject, const char* prog, bool everyStart, bool alwaysBounded,
               MatchSpan& span) {
    const size_t length = std::strlen(subject);
    const Shape shape = shapeOf(prog, length, everyStart);
    if (!shape.known) {
        // Left to the plain matcher, which stops at the unknown byte.
        if (everyStart) return plainStep(subject, prog, false, Fold, true, span);
        return plainAdvance(subject, prog, Fold, true, span);
    }
    if (!tailFits<Fold>(shape, subject, length)) return 0;
    const double positions = static_cast<double>(length) + 1;
    const bool bounded =
        !shape.backrefs && shape.closures > 0 &&
        (alwaysBounded || (shape.plainTries > plainTriesPerByte * positions &&
                           shape.closures * positions <= static_cast<double>(visitedBitsBudget)));
    if (bounded)
        return boundedSearch(subject, length, prog, shape.closures, Fold, shape.first, everyStart,
                             span);
    if (!everyStart) return plainAdvance(subject, prog, Fold, shape.backrefs, span);
    const unsigned char firstOp =
        shape.first ? baseOf(static_cast<unsigned char>(*shape.first)) : 0;
    for (size_t at = 0; at <= length; ++at) {
        if (shape.first && !matchesOne(firstOp, shape.first + 1, byteAt<Fold>(subject + at)))
            continue;
        if (plainAdvance(subject + at, prog, Fold, shape.backrefs, span)) {
            span.start = subject + at;
            return 1;
        }
    }
    return 0;
}

}  // namespace

int search(const char* subject, const char* prog, bool anchored, bool fold, MatchSpan& span,
           bool alwaysBounded) {
    if (anchored) span.start = subject;
    return fold ? searchWith<true>(subject, prog, !anchored, alwaysBounded, span)
                : searchWith<false>(subject, prog, !anchored, alwaysBounded, span);
}

int advanceAt(const char* position, const char* prog, bool fold, MatchSpan& span,
              bool alwaysBounded) {
    return fold ? searchWith<true>(position, prog, false, alwaysBounded, span)
                : searchWith<false>(position, prog, false, alwaysBounded, span);
}

}  // namespace tessel_detail

int RegExp::step(const char* subject, const char* prog) {
    tessel_detail::MatchSpan span{matchStart, matchEnd};
    const int found = tessel_detail::search(subject, prog, anchored != 0, false, span);
    if (found || anchored) matchStart = span.start;
    if (found) matchEnd = span.end;
    return found;
}

int RegExp::advance(const char* position, const char* prog) {
    tessel_detail::MatchSpan span{matchStart, matchEnd};
    const int found = tessel_detail::advanceAt(position, prog, false, span);
    if (found) matchEnd = span.end;
    return found;
}
