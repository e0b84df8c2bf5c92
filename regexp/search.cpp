// The search behind RegExp::match, step and advance: quick tests that rule out a subject or a start position, and the choice
// between the plain and the bounded matcher.
#include <cstring>

#include "regexp/facts.h"
#include "regexp/matcher.h"
#include "tessel/regexp.h"

namespace tessel_detail {
namespace {

// Bits of visited map one search may use (512 KiB): closures x (subject
// length + 1) must stay within it, or the plain matcher runs instead.
const double visitedBitsBudget = 1 << 22;

// The plain matcher runs when its own worst case, the product of what each
// closure can back off over (times the start positions when unanchored),
// stays within this many tries per subject byte: it is then as bounded as
// the memoising one and needs no set-up.
const double plainTriesPerByte = 256;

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
            while (s < end && byteAt<true>(s) != c)
                ++s;
            if (s == end) return false;
        }
        ++s;
    }
    return true;
}

template <bool Fold>
int searchWith(const char* subject, const char* prog, const ProgramFacts& f, bool everyStart,
               bool alwaysBounded, MatchSpan& span) {
    if (!f.known) {
        // Left to the plain matcher, which stops at the unknown byte.
        if (everyStart) return plainStep(subject, prog, false, Fold, true, span);
        return plainAdvance(subject, prog, Fold, true, span);
    }
    const size_t length = std::strlen(subject);
    if (!tailFits<Fold>(f, prog, subject, length) || !requiredFound<Fold>(f, subject, length))
        return 0;
    const double positions = static_cast<double>(length) + 1;
    const bool bounded =
        !f.backrefs && f.closures > 0 &&
        (alwaysBounded || (plainTries(f, positions, everyStart) > plainTriesPerByte * positions &&
                           f.closures * positions <= visitedBitsBudget));
    const char* first = f.first >= 0 ? prog + f.first : nullptr;
    if (bounded)
        return boundedSearch(subject, length, prog, f.closures, Fold, first, everyStart, span);
    if (!everyStart) return plainAdvance(subject, prog, Fold, f.backrefs, span);
    const unsigned char firstOp = first ? baseOf(static_cast<unsigned char>(*first)) : 0;
    for (size_t at = 0; at <= length; ++at) {
        if (first && !matchesOne(firstOp, first + 1, byteAt<Fold>(subject + at))) continue;
        if (plainAdvance(subject + at, prog, Fold, f.backrefs, span)) {
            span.start = subject + at;
            return 1;
        }
    }
    return 0;
}

int searchFolding(const char* subject, const char* prog, const ProgramFacts* facts,
                  bool everyStart, bool fold, bool alwaysBounded, MatchSpan& span) {
    const ProgramFacts f = facts ? *facts : factsOf(prog);
    return fold ? searchWith<true>(subject, prog, f, everyStart, alwaysBounded, span)
                : searchWith<false>(subject, prog, f, everyStart, alwaysBounded, span);
}

}  // namespace

int search(const char* subject, const char* prog, const ProgramFacts* facts, bool anchored,
           bool fold, MatchSpan& span, bool alwaysBounded) {
    if (anchored) span.start = subject;
    return searchFolding(subject, prog, facts, !anchored, fold, alwaysBounded, span);
}

int advanceAt(const char* position, const char* prog, const ProgramFacts* facts, bool fold,
              MatchSpan& span, bool alwaysBounded) {
    return searchFolding(position, prog, facts, false, fold, alwaysBounded, span);
}

}  // namespace tessel_detail
