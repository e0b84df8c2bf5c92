// SPDX-License-Identifier: MIT
// One pathological input, matched once by the bounded matcher (through the
// public RegExp) or by the plain backtracker, and the time it took:
//
//   pathological bounded|plain CASE
//
// prints "<seconds> <result>". bench/compare runs the plain one under a time
// limit, since on most of these inputs it does not finish for hours.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "regexp/matcher.h"
#include "tessel/cstring.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

struct Case {
    const char* name;
    const char* wildcard;    // matched through FileExp2RegExp, or null
    const char* expression;  // the expression (for a wildcard: its conversion)
    size_t letters;          // the subject: this many a's
    int copies = 1;          // the expression is this many copies of the text
    const char* last = "";   // above, then this
    const char* after = "";  // the subject's a's are followed by this
};

// Closures over the letter of the subject: the plain matcher tries every
// way of sharing the run between them before it finds there is no b.
const Case cases[] = {
    {"wildcard60", "*a*a*a*a*a*a*b", "^[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*b$",
     60},
    {"wildcard255", "*a*a*a*a*a*a*b",
     "^[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*b$", 255},
    {"expression100", nullptr, "a*a*a*a*a*a*b", 100},
    {"expression2000", nullptr, "a*a*a*a*a*a*b", 2000},
    {"expression20000", nullptr, "a*a*a*a*a*a*b", 20000},
    // One closure from every start of a long run: quadratic without memory.
    {"astarb100000", nullptr, "a*b", 100000},
    // The same with the last letter written as a class, which is no
    // required literal: the quick tests on the subject cannot settle these,
    // so the memo itself is measured.
    {"wildcard255class", "*a*a*a*a*a*a*[b]*",
     "^[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*a[^\\/:]*[b][^\\/:]*$", 255},
    {"expression20000class", nullptr, "a*a*a*a*a*a*[b]", 20000},
    {"astarclass100000", nullptr, "a*[b]", 100000},
    // Programs so long that the memoising matcher's visited map would pass
    // its budget (closures x (length + 1) > 4 Mi bits): the lockstep
    // matcher runs them, in memory that does not grow with the subject.
    // Without memory, backtracking tries every way of sharing the run among
    // hundreds of closures.
    {"dotstar420", nullptr, ".*", 10000, 420, "[b]"},
    {"dotstar1980", nullptr, ".*", 2118, 1980, "[b]"},
    // Whole-text searches, backed off shortest run first: a closure entered
    // again inside a stretch of positions known to fail must jump it, not
    // scan it again (which made these quadratic in the subject).
    {"wholetext20000", nullptr, "^.*.*c\\{1,\\}.*$", 20000},
    {"wholetextclass20000", nullptr, "^a*[^b]*c\\{1,\\}.*$", 20000},
    // A name that holds the c, so that no quick test rules it out, but
    // ends with a slash, which the last * does not take.
    {"wildcardname10000", "*?*c*", "^[^\\/:]*.[^\\/:]*c[^\\/:]*$", 10000, 1, "", "c/"},
};

// expressionOf(c): the whole expression text of a case.
std::string expressionOf(const Case& c) {
    std::string text;
    for (int i = 0; i < c.copies; ++i)
        text += c.expression;
    return text + c.last;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pathological bounded|plain CASE\n");
        return 2;
    }
    const bool plain = std::strcmp(argv[1], "plain") == 0;
    for (const Case& c : cases) {
        if (std::strcmp(argv[2], c.name) != 0) continue;
        const std::string subject = std::string(c.letters, 'a') + c.after;
        const auto start = std::chrono::steady_clock::now();
        int result = 0;
        if (plain) {
            // As the library matched before: an upper-cased subject for a
            // wildcard, which ignores case.
            const bool fold = c.wildcard != nullptr;
            const std::string expression = expressionOf(c);
            const CString text = fold ? upperCase(expression.c_str()) : CString(expression.c_str());
            const CString seen = fold ? upperCase(subject.c_str()) : CString(subject.c_str());
            std::vector<char> program(2000, '\0');
            RegExp scratch;
            scratch.compile(text, program.data(), program.data() + 1999, '\0');
            detail::MatchSpan span;
            result = detail::plainStep(seen, program.data(), text[1] == '^', false, true,
                                              span);
        } else if (c.wildcard) {
            RegExp r = FileExp2RegExp(c.wildcard);
            result = r.match(subject.c_str());
        } else {
            RegExp r(expressionOf(c).c_str(), 0);
            result = r.match(subject.c_str());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%.9f %d\n", took.count(), result);
        return 0;
    }
    std::fprintf(stderr, "pathological: no case %s\n", argv[2]);
    return 2;
}
