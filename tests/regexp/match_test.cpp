// SPDX-License-Identifier: MIT
// Tests of the matcher: leftmost start, greedy closures that back off,
// counts, classes, groups and back-references.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tessel/cstring.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"

namespace {

struct Case {
    const char* pattern;
    const char* subject;
    int matches;
    int start;   // offset of the match in the subject, when it matches
    int length;  // length of the match, when it matches
};

void expectCases(const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string("match(") + c.pattern + ", " + c.subject + ")");
        RegExp r(c.pattern, 0);
        ASSERT_EQ(r.match(c.subject), c.matches);
        if (!c.matches) continue;
        EXPECT_EQ(r.FirstMatchingChar() - c.subject, c.start);
        EXPECT_EQ(r.MatchLen(), c.length);
    }
}

TEST(MatchTest, LeftmostAndGreedy) {
    const Case cases[] = {
        {"x*", "xxa", 1, 0, 2},       {"x*", "abc", 1, 0, 0},    {"x*", "", 1, 0, 0},
        {"$", "abc", 1, 3, 0},        {"$", "", 1, 0, 0},        {"a.c", "ac", 0, 0, 0},
        {"a.c", "xabcabc", 1, 1, 3},  {"a.", "a", 0, 0, 0},      {"a*ab", "aaab", 1, 0, 4},
        {"b", "abcb", 1, 1, 1},       {"b*c", "abbbc", 1, 1, 4}, {".*", "hello", 1, 0, 5},
        {"a.*b", "xaxbxbx", 1, 1, 5}, {"^ab", "ab", 1, 0, 2},    {"^ab", "xab", 0, 0, 0},
        {"~ab", "abc", 1, 0, 2},      {"ab$", "abab", 1, 2, 2},  {"^$", "", 1, 0, 0},
        {"^$", "a", 0, 0, 0},         {"a^", "ba^", 1, 1, 2},    {"a$b", "a$b", 1, 0, 3},
        {"\\.", "a.b", 1, 1, 1},      {"\\n", "a\nb", 1, 1, 1},  {"ab\ncd", "xab", 1, 1, 2},
    };
    expectCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(MatchTest, Counts) {
    const Case cases[] = {
        {"^a\\{2,3\\}", "aaaa", 1, 0, 3},      {"^a\\{0\\}b", "b", 1, 0, 1},
        {"^a\\{2\\}", "a", 0, 0, 0},           {"a\\{2\\}", "aaa", 1, 0, 2},
        {"a\\{2,\\}", "baaaab", 1, 1, 4},      {"^[0-9]\\{1,3\\}$", "123", 1, 0, 3},
        {"^[0-9]\\{1,3\\}$", "1234", 0, 0, 0}, {"^.\\{3\\}$", "abc", 1, 0, 3},
        {"a\\{1,2\\}ab", "aaab", 1, 0, 4},     {"a*\\{2\\}", "aaa", 1, 0, 2},
        {"a\\{2\\}*", "aaa", 1, 0, 2},
    };
    expectCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(MatchTest, OpenCountStopsTwentyThousandPastTheMinimum) {
    RegExp r("^a\\{2,\\}$", 0);
    const std::string fits(20002, 'a');
    const std::string tooLong(20003, 'a');
    EXPECT_EQ(r.match(fits.c_str()), 1);
    EXPECT_EQ(r.MatchLen(), 20002);
    EXPECT_EQ(r.match(tooLong.c_str()), 0);
}

TEST(MatchTest, Classes) {
    const Case cases[] = {
        {"[a-z]", "\xe9", 0, 0, 0},
        {"[^a-z]", "\xe9", 1, 0, 1},
        {"[^a-z]", "ab\x80", 1, 2, 1},
        {"b[^a]", "b", 0, 0, 0},
        {"b[^a]", "bab", 0, 0, 0},
        {"b[^a]", "bc", 1, 0, 2},
        {"[\xe9x]", "a\xe9", 1, 1, 1},
        {"[\xe9x]", "ax", 1, 1, 1},
        {"[\xe9x]", "ay\xea", 0, 0, 0},
        {"[^\xe9]", "\xe9\xea", 1, 1, 1},
        {"[^\xe9]", "\xe9", 0, 0, 0},
        {"[]a]", "x]", 1, 1, 1},
        {"[a-]", "-", 1, 0, 1},
        {"[z-a]", "m", 0, 0, 0},
        {"[z-a]", "a", 1, 0, 1},
        {"[a-c-e]", "d", 1, 0, 1},
        {"[.*$]", "a$", 1, 1, 1},
        {"[0-9]*x", "12x", 1, 0, 3},
        {"[\x80-\xff]*", "\x80\xff", 1, 0, 2},
    };
    expectCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(MatchTest, GroupsAndBackReferences) {
    const Case cases[] = {
        {"\\(ab*\\)c\\1", "abbcabb", 1, 0, 7}, {"\\(ab*\\)c\\1", "abbcab", 0, 0, 0},
        {"\\(a\\)\\1*b", "aaab", 1, 0, 4},     {"\\(a*\\)\\1*", "bbb", 1, 0, 0},
        {"\\(a*\\)\\1*x", "bbx", 1, 2, 1},     {"\\(ab\\)\\1*\\1", "ababab", 1, 0, 6},
        {"\\(.\\)\\1", "abccd", 1, 2, 2},      {"^\\(.*\\)=\\1$", "xy=xy", 1, 0, 5},
        {"^\\(.*\\)=\\1$", "xy=xz", 0, 0, 0},  {"\\(*\\)", "a*", 1, 1, 1},
        {"\\(\\(a\\)\\1\\)", "aa", 0, 0, 0},   {"\\(\\(a\\)\\1*\\)b", "ab", 1, 0, 2},
    };
    expectCases(cases, sizeof cases / sizeof cases[0]);
}

// step and advance driven directly with a program compiled into a buffer
// of the test's own.
class DirectMatchTest : public ::testing::Test {
  protected:
    const char* program(const char* pattern) {
        std::memset(buffer, 0, sizeof buffer);
        EXPECT_NE(re.compile(pattern, buffer, buffer + sizeof buffer - 1, '\0'), nullptr);
        return buffer;
    }
    RegExp re;
    char buffer[200];
};

TEST_F(DirectMatchTest, AdvanceSetsOnlyTheEnd) {
    const char* prog = program("b*c");
    const char subject[] = "abbcd";
    ASSERT_EQ(re.advance(subject + 1, prog), 1);
    EXPECT_EQ(re.LastMatchingChar(), subject + 4);
    EXPECT_EQ(re.FirstMatchingChar(), nullptr);
    EXPECT_EQ(re.advance(subject, prog), 0);  // a match must begin right there
}

TEST_F(DirectMatchTest, AnchoredStepTriesOnlyTheStart) {
    const char* prog = program("^b");
    const char subject[] = "ab";
    EXPECT_EQ(re.step(subject, prog), 0);
    EXPECT_EQ(re.FirstMatchingChar(), subject);  // set even though it failed
    ASSERT_EQ(re.step(subject + 1, prog), 1);
    EXPECT_EQ(re.FirstMatchingChar(), subject + 1);
    EXPECT_EQ(re.LastMatchingChar(), subject + 2);
}

TEST_F(DirectMatchTest, GroupsOfAnEarlierSearchAreNotSeen) {
    // Program: group 0 around "ab", then \1. Entering it at the
    // back-reference must not compare against the text that an earlier
    // search, of a subject that no longer exists, recorded for the group.
    const char* prog = program("\\(ab\\)\\1");
    ASSERT_EQ(static_cast<unsigned char>(prog[8]), 36);  // RE_BACKREF 0
    {
        const std::string earlier = "abab";
        ASSERT_EQ(re.step(earlier.c_str(), prog), 1);
    }
    EXPECT_EQ(re.advance("ab", prog + 8), 0);
    EXPECT_EQ(re.advance("", prog + 8), 0);
    // A starred reference to an unrecorded group takes no occurrences.
    const char* starred = program("\\(ab\\)\\1*x");
    ASSERT_EQ(static_cast<unsigned char>(starred[8]), 37);
    ASSERT_EQ(re.advance("abx", starred + 8), 0);
    ASSERT_EQ(re.advance("x", starred + 8), 1);
}

// A caller's own program may name a group the tables do not hold (9 and
// above): such a mark or reference fails the path it is on, so no search
// records, reads or writes it. Each program here would match its subject
// if the mark were taken as valid.
TEST_F(DirectMatchTest, GroupNumbersOutOfRangeFailThePath) {
    struct Case {
        const char* what;
        std::vector<unsigned char> program;
        const char* subject;
    };
    const Case cases[] = {
        {"end of group 9", {24, 9, 22}, "x"},
        {"start of group 9", {2, 9, 22}, "x"},
        {"start of group 255", {2, 255, 22}, "x"},
        {"end of group 9, then a reference to it", {2, 0, 4, 'a', 24, 9, 36, 9, 22}, "aa"},
        {"start and end of group 9, then a starred reference",
         {2, 9, 4, 'a', 24, 9, 37, 9, 4, 'b', 22}, "aab"},
        {"after a closure", {9, 24, 9, 22}, "xyz"},
        {"after a closure, before $", {4, 'a', 9, 2, 12, 20, 22}, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> prog(c.program.begin(), c.program.end());
        EXPECT_EQ(re.step(c.subject, prog.data()), 0);
        for (const char* p = c.subject;; ++p) {
            EXPECT_EQ(re.advance(p, prog.data()), 0);
            if (!*p) break;
        }
        EXPECT_EQ(re.LastMatchingChar(), nullptr);
    }
}

TEST(MatchTest, ReferenceToAnOpenGroupMatchesNothing) {
    // \1 inside group 1 names a group that has not closed on the path taken;
    // a failed branch that closed it must not make it look closed.
    const Case cases[] = {
        {"\\(\\(a\\)\\1\\)", "aaaa", 0, 0, 0},
        {"\\(\\(a\\)\\1*b\\)", "aab", 1, 1, 2},
        {"\\(a*\\(b\\)\\1*c\\)", "aabbc", 1, 3, 2},
        // From start 0 the try with a* taking "a" closes group 1 over "bab"
        // and fails at the c; backing a* off must not leave that end for
        // \1*, which would then take a second "bab" and match all of
        // "bababc".
        {"\\(.a*\\(.\\)\\1*\\)c", "bababc", 1, 2, 4},
    };
    expectCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(MatchTest, PathologicalBackTrackingStaysBounded) {
    // Nine closures over the same letter on a subject that never matches:
    // every start is tried, each with a product of back-off steps. This only
    // has to end, and to end with 0.
    const std::string subject(12, 'a');
    RegExp r("a*a*a*a*a*a*a*a*a*b", 0);
    EXPECT_EQ(r.match(subject.c_str()), 0);
    RegExp counted("^\\(a\\{0,3\\}\\)\\1*\\1*b", 0);
    EXPECT_EQ(counted.match(subject.c_str()), 0);
}

// Inputs on which backtracking without memory takes hours or longer: several
// closures over one letter on a long run of it, and a closure tried from
// every start of a long run. A last element written as a class is not a
// required literal, so the quick tests on the subject cannot settle those
// cases and the closures must do the work. Only the results are checked;
// the benchmark shows the times.
TEST(MatchTest, PathologicalInputsGiveTheirResults) {
    struct Pathological {
        const char* pattern;
        bool wildcard;
        size_t letters;  // the subject: this many a's ...
        const char* after;  // ... then this text
        int matches;
        long length;
    };
    const Pathological cases[] = {
        {"*a*a*a*a*a*a*b", true, 60, "", 0, 0},
        {"*a*a*a*a*a*a*b", true, 255, "", 0, 0},
        {"*a*a*a*a*a*a*b*", true, 255, "", 0, 0},
        {"*a*a*a*a*a*a*b*", true, 254, "B", 1, 255},
        {"*a*a*a*a*a*a*?", true, 255, "", 1, 255},
        {"a*a*a*a*a*a*b", false, 100, "", 0, 0},
        {"a*a*a*a*a*a*b", false, 2000, "", 0, 0},
        {"a*a*a*a*a*a*b", false, 20000, "", 0, 0},
        {"a*a*a*a*a*a*b", false, 20000, "b", 1, 20001},
        {"a*a*a*a*a*a*c*b", false, 20000, "cc", 0, 0},
        {"a*a*a*a*a*a*[b]", false, 20000, "", 0, 0},
        {"a*a*a*a*a*a*[b]", false, 20000, "b", 1, 20001},
        {"*a*a*a*a*a*a*[b]*", true, 255, "", 0, 0},
        {"a*b", false, 100000, "", 0, 0},
        {"a*[b]", false, 100000, "", 0, 0},
        {"a*[b]", false, 100000, "b", 1, 100001},
        {"a*b", false, 100000, "b", 1, 100001},
        {"^a\\{0,200\\}a\\{0,200\\}a\\{0,200\\}b", false, 600, "", 0, 0},
    };
    for (const Pathological& c : cases) {
        const std::string subject = std::string(c.letters, 'a') + c.after;
        SCOPED_TRACE(std::string(c.pattern) + " on " + std::to_string(c.letters) + " a's then '" +
                     c.after + "'");
        RegExp r = c.wildcard ? FileExp2RegExp(c.pattern) : RegExp(c.pattern, 0);
        ASSERT_EQ(r.match(subject.c_str()), c.matches);
        if (c.matches) {
            EXPECT_EQ(r.FirstMatchingChar(), subject.c_str());
            EXPECT_EQ(r.MatchLen(), c.length);
        }
    }
}

// Programs so long that the memoising matcher's visited map (closures x
// (subject length + 1) bits) would pass its budget on these subjects: the
// search must still end soon, with the plain result. Hundreds of closures
// over one letter on a long run of it take the plain backtracker longer
// than anyone waits; a runaway would hang this test.
TEST(MatchTest, LongProgramsOnLongSubjectsGiveTheirResults) {
    struct Long {
        const char* piece;  // the pattern: this many times ...
        int copies;
        const char* last;   // ... then this
        size_t letters;     // the subject: this many a's ...
        const char* after;  // ... then this text
        int matches;
        long start;  // where the match begins, when it matches
        long length;
    };
    const Long cases[] = {
        {".*", 420, "[b]", 10000, "", 0, 0, 0},
        {".*", 420, "[b]", 10000, "b", 1, 0, 10001},
        {".*", 420, "[b]", 10000, "bab", 1, 0, 10003},
        {".*", 1980, "[b]", 2118, "", 0, 0, 0},
        {".*", 1980, "[b]", 2118, "b", 1, 0, 2119},
        {"a*", 420, "[b]", 10000, "", 0, 0, 0},
        {"a\\{0,3\\}", 400, "[b]", 10500, "", 0, 0, 0},
        // At most 1 200 a's before the b: the leftmost start is 9 300.
        {"a\\{0,3\\}", 400, "[b]", 10500, "b", 1, 9300, 1201},
        {"a\\{1,\\}", 300, "[b]", 14000, "", 0, 0, 0},
        {"a\\{1,\\}", 300, "[b]", 14000, "b", 1, 0, 14001},
        // Open counts over runs longer than the 20 001 occurrences each
        // allows: every start inside the run is a path of its own. Ten
        // copies take at most 200 010 a's before the b.
        {"a\\{1,\\}", 42, "[b]", 100000, "", 0, 0, 0},
        {"a\\{1,\\}", 42, "[b]", 100000, "b", 1, 0, 100001},
        {"a\\{1,\\}", 10, "[b]", 420000, "", 0, 0, 0},
        {"a\\{1,\\}", 10, "[b]", 420000, "b", 1, 219990, 200011},
    };
    for (const Long& c : cases) {
        std::string pattern;
        for (int i = 0; i < c.copies; ++i)
            pattern += c.piece;
        pattern += c.last;
        const std::string subject = std::string(c.letters, 'a') + c.after;
        SCOPED_TRACE(std::to_string(c.copies) + " copies of " + c.piece + " then " + c.last +
                     " on " + std::to_string(c.letters) + " a's then '" + c.after + "'");
        RegExp r(pattern.c_str(), 0);
        ASSERT_EQ(r.match(subject.c_str()), c.matches);
        if (c.matches) {
            EXPECT_EQ(r.FirstMatchingChar() - subject.c_str(), c.start);
            EXPECT_EQ(r.MatchLen(), c.length);
        }
    }
}

// Counts are single bytes of the program, read as 0 to 255 (255: no upper
// bound); counts above 127, and characters above 127 as the counted
// element, must keep their values whether char is signed or not.
TEST(MatchTest, CountsAndCharactersAbove127) {
    struct Counted {
        const char* pattern;
        int ignoreCase;
        char letter;  // the subject: this letter ...
        size_t times;  // ... this many times
        int matches;
        long length;
    };
    const Counted cases[] = {
        {"^a\\{200\\}$", 0, 'a', 200, 1, 200},
        {"^a\\{200\\}$", 0, 'a', 199, 0, 0},
        {"^a\\{200\\}$", 0, 'a', 201, 0, 0},
        {"^a\\{128,130\\}$", 0, 'a', 127, 0, 0},
        {"^a\\{128,130\\}$", 0, 'a', 128, 1, 128},
        {"^a\\{128,130\\}$", 0, 'a', 130, 1, 130},
        {"^a\\{128,130\\}$", 0, 'a', 131, 0, 0},
        {"^a\\{129,\\}$", 0, 'a', 128, 0, 0},
        {"^a\\{129,\\}$", 0, 'a', 5000, 1, 5000},
        {"a\\{254\\}", 0, 'a', 300, 1, 254},
        {"a\\{0,254\\}", 0, 'a', 300, 1, 254},
        {"^A\\{200\\}$", 1, 'a', 200, 1, 200},
        {"^\xe9\\{130\\}$", 0, '\xe9', 130, 1, 130},
        {"^\xe9\\{130\\}$", 0, '\xe9', 129, 0, 0},
        {"^[\x80-\xff]\\{140,141\\}$", 0, '\xff', 141, 1, 141},
        {"^[\x80-\xff]\\{140,141\\}$", 0, '\xff', 142, 0, 0},
        {"^[^a]\\{250\\}$", 0, '\x80', 250, 1, 250},
        {"^.\\{250\\}$", 0, '\xfe', 251, 0, 0},
    };
    for (const Counted& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + std::to_string(c.times) + " bytes " +
                     std::to_string(static_cast<unsigned char>(c.letter)));
        const std::string subject(c.times, c.letter);
        RegExp r(c.pattern, c.ignoreCase);
        ASSERT_EQ(r.match(subject.c_str()), c.matches);
        if (c.matches) {
            EXPECT_EQ(r.MatchLen(), c.length);
        }
    }
}

// The letters an ignore-case expression requires are looked for in the
// subject eight bytes at a time before any matching. Subjects of every
// length up to 40, with the letters at every place in and across the
// words, beside bytes that differ from them in one bit (the case bit, the
// top bit, the lowest bit, which lends a borrow to the next byte), must give
// what a plain scan gives: the first x, the last z after a y after it.
TEST(MatchTest, IgnoreCaseRequiredLettersAtEveryPlace) {
    const char alphabet[] = {'x', 'X', 'y', 'Y', 'z', 'Z', 'w',
                             'W', '9', '\xd8', '\xf8', '\x01', '\x7f'};
    RegExp twoLetters("x.*y", 1);
    RegExp threeLetters("x.*y.*z", 1);
    RegExp wildcard = FileExp2RegExp("*x*y*z*");
    const auto is = [](char c, char lower) { return (c | 0x20) == lower; };
    unsigned next = 2026;
    for (int round = 0; round < 4000; ++round) {
        next = next * 1103515245u + 12345u;
        const size_t length = (next >> 16) % 41;
        std::string subject;
        for (size_t i = 0; i < length; ++i) {
            next = next * 1103515245u + 12345u;
            subject += alphabet[(next >> 16) % sizeof alphabet];
        }
        SCOPED_TRACE("subject " + subject);
        // The plain scan.
        const size_t x = subject.find_first_of("xX");
        size_t lastY = std::string::npos, lastZ = std::string::npos;
        bool yBeforeZ = false;
        size_t firstY = std::string::npos;
        for (size_t i = x == std::string::npos ? subject.size() : x + 1; i < subject.size(); ++i) {
            if (is(subject[i], 'y')) {
                lastY = i;
                if (firstY == std::string::npos) firstY = i;
            }
            if (is(subject[i], 'z') && firstY != std::string::npos && i > firstY) {
                lastZ = i;
                yBeforeZ = true;
            }
        }
        ASSERT_EQ(twoLetters.match(subject.c_str()), lastY != std::string::npos ? 1 : 0);
        if (lastY != std::string::npos) {
            EXPECT_EQ(twoLetters.FirstMatchingChar() - subject.c_str(), static_cast<long>(x));
            EXPECT_EQ(twoLetters.MatchLen(), static_cast<long>(lastY - x + 1));
        }
        ASSERT_EQ(threeLetters.match(subject.c_str()), yBeforeZ ? 1 : 0);
        if (yBeforeZ) {
            EXPECT_EQ(threeLetters.FirstMatchingChar() - subject.c_str(), static_cast<long>(x));
            EXPECT_EQ(threeLetters.MatchLen(), static_cast<long>(lastZ - x + 1));
        }
        EXPECT_EQ(wildcard == subject.c_str(), yBeforeZ ? 1 : 0);
    }
}

}  // namespace
