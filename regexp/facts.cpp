// SPDX-License-Identifier: MIT
// factsOf: one walk over a program for what every search of it needs.
#include "regexp/facts.h"

#include <cstring>

#include "regexp/matcher.h"

namespace tessel {

namespace detail {
namespace {

// push(list, count, value): appends, dropping the oldest entry when full.
template <class T>
void push(T* list, short& count, T value) {
    if (count == ProgramFacts::kept) {
        std::memmove(list, list + 1, sizeof list[0] * (ProgramFacts::kept - 1));
        --count;
    }
    list[count++] = value;
}

}  // namespace

ProgramFacts factsOf(const char* prog) {
    ProgramFacts f;
    std::memset(&f, 0, sizeof f);
    f.known = true;
    f.first = -1;
    bool leading = true;  // no element that consumes has been met yet
    unsigned char previous = 0;
    for (const char* e = prog;;) {
        const unsigned char op = static_cast<unsigned char>(*e);
        if (op == RE_END) break;
        const int operands = operandBytes(op);
        if (operands < 0) {
            f.known = false;
            return f;
        }
        const short at = static_cast<short>(e - prog);
        if (op == RE_BACKREF || op == (RE_BACKREF | RE_STAR)) {
            f.longest = -1;
            f.backrefs = true;
            f.tailCount = 0;
            leading = false;
        } else if (isOneCharacter(op) && !(op & RE_STAR)) {
            if (leading) f.first = at;
            leading = false;
            ++f.shortest;
            if (f.longest >= 0) ++f.longest;
            push(f.tail, f.tailCount, at);
            if (op == RE_CHAR && f.requiredCount < ProgramFacts::kept)
                f.required[f.requiredCount++] = static_cast<unsigned char>(e[1]);
        } else if (isOneCharacter(op)) {
            int low = 0;
            long extra = 0;
            countsOf(op, e + 1, low, extra);
            ++f.closures;
            f.shortest += low;
            if (extra < 0) f.longest = -1;
            if (f.longest >= 0) f.longest += low + static_cast<int>(extra);
            if (extra < 0 || extra == openCountExtra || f.countedCount == ProgramFacts::kept)
                ++f.openClosures;
            else
                f.countedExtra[f.countedCount++] = static_cast<unsigned char>(extra);
            if (leading && low > 0) f.first = at;
            leading = false;
            // Its last occurrence, if it must take one, is the byte right
            // before the fixed elements that follow it.
            f.tailCount = 0;
            if (low > 0) push(f.tail, f.tailCount, at);
        }
        // Group marks and $ take no byte: the quick tests pass over them.
        previous = op;
        e += 1 + operands;
    }
    f.endAnchored = previous == RE_END_ANCHOR;
    if (!f.endAnchored) f.tailCount = 0;
    return f;
}

}  // namespace detail

}  // namespace tessel
