// SPDX-License-Identifier: MIT
// The work the matchers do on inputs that make plain backtracking slow:
// the memoising matcher's steps against its stated bound, and the lockstep
// matcher beyond the memoising one's budget, below the exported API.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regexp/facts.h"
#include "regexp/matcher.h"
#include "regexp/routes.h"
#include "tessel/cstring.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"

// The library's internals are reached through its namespace.
using namespace tessel;

using detail::MatchSpan;

namespace {

// A program compiled into a buffer of the test's own, as the object would
// compile the pattern (upper-cased when ignoring case).
struct Compiled {
    std::vector<char> program = std::vector<char>(2000, '\0');
    bool anchored = false;

    Compiled(const char* pattern, bool ignoreCase) {
        const CString text = ignoreCase ? upperCase(pattern) : CString(pattern);
        RegExp scratch;
        EXPECT_NE(scratch.compile(text, program.data(), program.data() + 1999, '\0'), nullptr)
            << pattern;
        anchored = text[1] == '^' || text[1] == '~';
    }
};

// Searches that must span the whole subject (^...$, and so every wildcard)
// back closures off shortest run first. A closure entered again within a
// stretch of offsets already known to fail must not scan that stretch
// again: the work stays within a few steps per (closure, subject byte)
// pair, where rescanning made it grow with the square of the subject.
TEST(BoundedCostTest, WholeTextSearchesStayLinear) {
    struct Case {
        const char* pattern;
        bool wildcard;
        size_t letters;     // the subject: this many a's ...
        const char* after;  // ... then this text
        int matches;
    };
    const Case cases[] = {
        {"^.*.*c\\{1,\\}.*$", false, 20000, "", 0},
        {"^.*.*c\\{1,\\}.*$", false, 20000, "c", 1},
        {"^.*.*c\\{1,\\}.*$", false, 20000, "cab", 1},
        {"^a*[^b]*c\\{1,\\}.*$", false, 20000, "", 0},
        {"^a*[^b]*c\\{1,\\}.*$", false, 20000, "bc", 0},
        {"^a*[^b]*c\\{1,\\}.*$", false, 20000, "cc", 1},
        {"*?*c*", true, 10000, "", 0},
        {"*?*c*", true, 10000, "C", 1},
        {"*?*c*", true, 10000, "c/", 0},
    };
    for (const Case& c : cases) {
        const std::string subject = std::string(c.letters, 'a') + c.after;
        SCOPED_TRACE(std::string(c.pattern) + " on " + std::to_string(c.letters) + " a's then '" +
                     c.after + "'");
        RegExp object = c.wildcard ? FileExp2RegExp(c.pattern) : RegExp(c.pattern, 0);
        ASSERT_EQ(object.match(subject.c_str()), c.matches);
        if (c.matches) {
            EXPECT_EQ(object.MatchLen(), static_cast<int>(subject.size()));
        }

        const std::string converted =
            c.wildcard ? std::string("^[^\\/:]*.[^\\/:]*c[^\\/:]*$") : std::string(c.pattern);
        const Compiled prog(converted.c_str(), c.wildcard);
        const detail::ProgramFacts facts = detail::factsOf(prog.program.data());
        MatchSpan span;
        size_t steps = 0;
        ASSERT_EQ(detail::boundedSearch(subject.c_str(), subject.size(),
                                               prog.program.data(), facts.closures, c.wildcard,
                                               nullptr, false, true, span, &steps),
                  c.matches);
        const size_t pairs = static_cast<size_t>(facts.closures) * (subject.size() + 1);
        EXPECT_LE(steps, 2 * pairs);
    }
}

// The long programs of the public tests lie beyond the visited map's
// budget on their subjects, so the library runs them through the lockstep
// matcher; the memoising matcher, forced, must agree with it.
TEST(LockstepCostTest, BeyondTheBudgetBothBoundedMatchersAgree) {
    struct Case {
        const char* piece;
        int copies;
        size_t letters;
        const char* after;
    };
    const Case cases[] = {
        {".*", 420, 10000, ""},        {".*", 420, 10000, "b"},     {".*", 1980, 2118, ""},
        {"a\\{0,3\\}", 400, 10500, "b"}, {"a\\{1,\\}", 300, 14000, "b"},
        {"a\\{1,\\}", 42, 100000, "b"},  {"a\\{1,\\}", 10, 420000, "b"},
    };
    for (const Case& c : cases) {
        std::string pattern;
        for (int i = 0; i < c.copies; ++i)
            pattern += c.piece;
        pattern += "[b]";
        const std::string subject = std::string(c.letters, 'a') + c.after;
        SCOPED_TRACE(std::to_string(c.copies) + " copies of " + c.piece + " on " +
                     std::to_string(c.letters) + " a's then '" + c.after + "'");
        const Compiled prog(pattern.c_str(), false);
        const detail::ProgramFacts facts = detail::factsOf(prog.program.data());
        EXPECT_GT(facts.closures * (static_cast<double>(subject.size()) + 1),
                  detail::visitedBitsBudget);
        MatchSpan chosen;
        MatchSpan bounded;
        MatchSpan lockstep;
        const char* s = subject.c_str();
        const int found = detail::search(s, prog.program.data(), &facts, false, false,
                                                chosen);
        EXPECT_EQ(detail::search(s, prog.program.data(), &facts, false, false, bounded,
                                        detail::Route::bounded),
                  found);
        EXPECT_EQ(detail::search(s, prog.program.data(), &facts, false, false, lockstep,
                                        detail::Route::lockstep),
                  found);
        EXPECT_EQ(found, *c.after ? 1 : 0);
        if (found) {
            EXPECT_EQ(chosen.start, bounded.start);
            EXPECT_EQ(chosen.end, bounded.end);
            EXPECT_EQ(lockstep.start, bounded.start);
            EXPECT_EQ(lockstep.end, bounded.end);
        }
    }
}

// A caller's program with a byte no compile writes ends every path that
// reaches it, as the plain matcher ends it; behind many closures the plain
// matcher would try every way of sharing the subject among them first.
TEST(LockstepCostTest, AnUnknownByteBehindManyClosuresEndsEveryPath) {
    struct Case {
        const char* what;
        std::vector<unsigned char> program;
    };
    std::vector<unsigned char> stars(40, 9);  // .* forty times
    std::vector<unsigned char> unknown = stars;
    unknown.insert(unknown.end(), {0x7f, 22});
    std::vector<unsigned char> badGroup = stars;
    badGroup.insert(badGroup.end(), {24, 9, 22});  // the end of group 9
    std::vector<unsigned char> control = stars;
    control.insert(control.end(), {4, 'b', 22});
    const Case cases[] = {{"unknown opcode", unknown}, {"group 9", badGroup}};
    const std::string subject(3000, 'a');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<char> prog(c.program.begin(), c.program.end());
        RegExp re;
        EXPECT_EQ(re.step(subject.c_str(), prog.data()), 0);
        EXPECT_EQ(re.advance(subject.c_str(), prog.data()), 0);
        MatchSpan span;
        EXPECT_EQ(detail::search(subject.c_str(), prog.data(), nullptr, false, false, span,
                                        detail::Route::lockstep),
                  0);
    }
    // The same closures before a b the subject ends with do match.
    const std::vector<char> prog(control.begin(), control.end());
    const std::string withB = subject + "b";
    RegExp re;
    ASSERT_EQ(re.step(withB.c_str(), prog.data()), 1);
    EXPECT_EQ(re.LastMatchingChar() - withB.c_str(), 3001);
}

}  // namespace
