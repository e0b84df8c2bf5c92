// SPDX-License-Identifier: MIT
// Tests of RegExp::compile: the bytes of the program, the anchored flag,
// the buffer bounds and every error code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tessel/regexp.h"

namespace {

// Opcode values of the program format.
enum : unsigned char {
    // Even values are elements. Star and Count are ORed onto an element's opcode, so Char|Star is
    // 5 and Char|Count is 7, with the count's two bound bytes after the element.
    GroupStart = 2,
    Char = 4,
    Any = 8,
    Class = 12,
    WideClass = 16,
    EndAnchor = 20,
    End = 22,
    GroupEnd = 24,
    Backref = 36,
    NegClass = 40,
    Star = 1,
    Count = 3,
};

using Bytes = std::vector<unsigned char>;

// Compiles pattern into a buffer of its own; an empty result means failure.
class CompileTest : public ::testing::Test {
  protected:
    // The end passed is the last byte of buffer; the returned pointer lies one past the program,
    // so the bytes between are the program. Zeroing first gives each compile the same starting
    // buffer.
    Bytes compile(const char* pattern, int endChar = '\0') {
        std::memset(buffer, 0, sizeof buffer);
        char* end = re.compile(pattern, buffer, buffer + sizeof buffer - 1, endChar);
        if (!end) return Bytes();
        return Bytes(buffer, end);
    }
    // A successful compile leaves re_error untouched, so it is cleared first and the value
    // returned is this pattern's code.
    int errorOf(const char* pattern) {
        RegExp::re_error = 0;
        std::memset(buffer, 0, sizeof buffer);
        EXPECT_EQ(re.compile(pattern, buffer, buffer + sizeof buffer - 1, '\0'), nullptr)
            << pattern;
        return RegExp::re_error;
    }
    // The anchored flag is private; an anchored program matches "xa" not at all.
    bool anchored() { return re.step("xa", buffer) == 0 && re.step("a", buffer) == 1; }

    // One RegExp serves every compile in a test, which the empty-pattern test relies on.
    RegExp re;
    char buffer[2000];
};

// Builds a narrow class's 16-byte bitmap: member m sets bit m%8 of byte m/8, so '0' (48) sets bit
// 0 of byte 6.
Bytes set16(std::initializer_list<int> members) {
    Bytes set(16, 0);
    for (int m : members)
        set[m / 8] |= static_cast<unsigned char>(1 << (m % 8));
    return set;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(CompileTest, WorkedExample) {
    const Bytes digits = set16({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    // Traced: Char 'a' (2 bytes), Any (1), group 0 start (2), starred b (2), group 0 end (2),
    // Class|Count (1) with its 16-byte set and bounds 2 and 255 (2), then EndAnchor and End (2),
    // 30 in all. The leading ^ adds no byte but sets the anchored flag, which is why "xaxbb12"
    // fails.
    const Bytes want =
        cat({{Char, 'a', Any, GroupStart, 0, Char | Star, 'b', GroupEnd, 0, Class | Count},
             digits,
             {2, 255, EndAnchor, End}});
    const Bytes got = compile("^a.\\(b*\\)[0-9]\\{2,\\}$");
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.size(), 30u);
    RegExp r("^a.\\(b*\\)[0-9]\\{2,\\}$", 0);
    EXPECT_EQ(r.match("axbb12"), 1);
    EXPECT_EQ(r.match("xaxbb12"), 0);
}

TEST_F(CompileTest, ProgramBytes) {
    struct Case {
        const char* pattern;
        Bytes program;
    };
    // '*' is literal where nothing precedes it, repeated stars fold into one, and a count absorbs
    // a star on either side. '$' anchors only at the end, '^' only at the start, and a newline
    // ends the pattern. Groups and back references are numbered from 0, so \1 is stored as 0. A
    // negated narrow class stores its excluded characters plus NUL, and '~' negates like '^'. ']'
    // first and '-' at either end are members, and a reversed range keeps only its endpoints.
    const Case cases[] = {
        {"a", {Char, 'a', End}},
        {"*a", {Char, '*', Char, 'a', End}},
        {"^*", {Char, '*', End}},
        {"a**", {Char | Star, 'a', End}},
        {"\\(*\\)", {GroupStart, 0, Char, '*', GroupEnd, 0, End}},
        {"\\(**\\)", {GroupStart, 0, Char | Star, '*', GroupEnd, 0, End}},
        {"a$b", {Char, 'a', Char, '$', Char, 'b', End}},
        {"a$", {Char, 'a', EndAnchor, End}},
        {"a^", {Char, 'a', Char, '^', End}},
        {"\\$\\^", {Char, '$', Char, '^', End}},
        {"\\.\\*\\[\\\\\\}\\0\\+",
         {Char, '.', Char, '*', Char, '[', Char, '\\', Char, '}', Char, '0', Char, '+', End}},
        {"\\n", {Char, '\n', End}},
        {"ab\ncd", {Char, 'a', Char, 'b', End}},
        {"a$\nb", {Char, 'a', EndAnchor, End}},
        {".*", {Any | Star, End}},
        {".\\{3\\}", {Any | Count, 3, 3, End}},
        {"a\\{254\\}", {Char | Count, 'a', 254, 254, End}},
        {"a\\{2,\\}", {Char | Count, 'a', 2, 255, End}},
        {"a\\{0,7\\}", {Char | Count, 'a', 0, 7, End}},
        {"a*\\{1\\}", {Char | Count, 'a', 1, 1, End}},
        {"a\\{1\\}*", {Char | Count, 'a', 1, 1, End}},
        {"\\{2\\}", {Char, '{', Char, '2', Char, '}', End}},
        {"^\\{2\\}", {Char, '{', Char, '2', Char, '}', End}},
        {"\\(a\\)\\1*", {GroupStart, 0, Char, 'a', GroupEnd, 0, Backref | Star, 0, End}},
        {"\\(a\\)\\(b\\)\\2",
         {GroupStart, 0, Char, 'a', GroupEnd, 0, GroupStart, 1, Char, 'b', GroupEnd, 1, Backref, 1,
          End}},
        {"\\(\\(a\\)\\)", {GroupStart, 0, GroupStart, 1, Char, 'a', GroupEnd, 1, GroupEnd, 0, End}},
        {"\\(\\(a\\)\\1\\)",
         {GroupStart, 0, GroupStart, 1, Char, 'a', GroupEnd, 1, Backref, 0, GroupEnd, 0, End}},
        {"[]a]", cat({{Class}, set16({']', 'a'}), {End}})},
        {"[^]a]", cat({{NegClass}, set16({0, ']', 'a'}), {End}})},
        {"[a-]", cat({{Class}, set16({'a', '-'}), {End}})},
        {"[-a]", cat({{Class}, set16({'a', '-'}), {End}})},
        {"[z-a]", cat({{Class}, set16({'z', 'a'}), {End}})},
        {"[a-c-e]", cat({{Class}, set16({'a', 'b', 'c', 'd', 'e'}), {End}})},
        {"[~a]", cat({{NegClass}, set16({0, 'a'}), {End}})},
        {"[a^~\\.*$[]", cat({{Class}, set16({'a', '^', '~', '\\', '.', '*', '$', '['}), {End}})},
        {"[ab]*", cat({{Class | Star}, set16({'a', 'b'}), {End}})},
        {"[^a]\\{1,2\\}", cat({{NegClass | Count}, set16({0, 'a'}), {1, 2, End}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("compile(") + c.pattern + ")");
        EXPECT_EQ(compile(c.pattern), c.program);
    }
}

TEST_F(CompileTest, WideClasses) {
    // A member above 127 switches to WideClass with a 32-byte set covering all 256 codes: opcode,
    // 32 bytes and End make 34.
    Bytes high = compile("[\xe9]");
    ASSERT_EQ(high.size(), 34u);
    EXPECT_EQ(high[0], WideClass);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ((high[1 + code / 8] >> (code % 8)) & 1, code == 0xe9 ? 1 : 0) << code;

    // Unlike NegClass, a negated wide class is stored already inverted: every code except NUL and
    // the listed ones is set.
    Bytes inverted = compile("[^a\xe9]");
    ASSERT_EQ(inverted.size(), 34u);
    EXPECT_EQ(inverted[0], WideClass);
    for (int code = 0; code < 256; ++code) {
        const int member = code != 0 && code != 'a' && code != 0xe9;
        EXPECT_EQ((inverted[1 + code / 8] >> (code % 8)) & 1, member) << code;
    }

    // A range that reaches above 127 widens the set too.
    Bytes range = compile("[}-\x81]*");
    ASSERT_EQ(range.size(), 34u);
    EXPECT_EQ(range[0], WideClass | Star);
    EXPECT_EQ(range[1 + 0x7d / 8], 0xe0);
    EXPECT_EQ(range[1 + 0x80 / 8], 0x03);
}

TEST_F(CompileTest, AnchoredFlag) {
    // Both '^' and '~' at the pattern's start anchor the program.
    ASSERT_FALSE(compile("^a").empty());
    EXPECT_TRUE(anchored());
    ASSERT_FALSE(compile("~a").empty());
    EXPECT_TRUE(anchored());
    ASSERT_FALSE(compile("a").empty());
    EXPECT_FALSE(anchored());
}

TEST_F(CompileTest, ErrorCodes) {
    struct Case {
        const char* pattern;
        int error;
    };
    // A bound of 255 fails with 11, even as the maximum of a pair, just as an overflowing number
    // does. The same count cut short differs: "a\{1" gives 16, but with a trailing backslash it
    // gives 45.
    const Case cases[] = {
        {"a\\{255\\}", 11},
        {"a\\{99999999999999999999\\}", 11},
        {"a\\{1,255\\}", 11},
        {"a\\{x\\}", 16},
        {"a\\{\\}", 16},
        {"a\\{,2\\}", 16},
        {"a\\{1,,\\}", 16},
        {"a\\{1", 16},
        {"\\1", 25},
        {"\\(a\\)\\2", 25},
        {"\\(a\\1\\)", 25},
        {"a\\\nb", 36},
        {"a\\", 36},
        {"", 41},
        {"\nabc", 41},
        {"\\)", 42},
        {"a\\(", 42},
        {"\\(\\(a\\)", 42},
        {"\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(", 43},
        {"a\\{1,2,3\\}", 44},
        {"a\\{1\\)", 45},
        {"a\\{1", 16},
        {"a\\{1\\", 45},
        {"a\\{3,2\\}", 46},
        {"[]", 49},
        {"[^]", 49},
        {"[a", 49},
        {"[a-", 49},
        {"[a\nb]", 49},
        {"[a-\n]", 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("compile(") + c.pattern + ")");
        EXPECT_EQ(errorOf(c.pattern), c.error);
    }
}

// A count needs a one-character element right before it: at a group's start, after a group, after
// a back reference or after another count, it fails with 16.
TEST_F(CompileTest, CountsWithoutAOneCharacterElementAreRejected) {
    const char* patterns[] = {"\\(\\{2\\}a\\)",     "\\(a\\)\\{2\\}",  "\\(a\\)\\1\\{2\\}",
                              "\\(a\\)\\1*\\{2\\}", "a\\{2\\}\\{3\\}", "a\\{2\\}*\\{3\\}"};
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        EXPECT_EQ(errorOf(p), 16);
    }
}

// Nine groups compile, side by side or nested; a tenth open group fails with 43.
TEST_F(CompileTest, GroupLimits) {
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += "\\(a\\)";
    EXPECT_FALSE(compile(nine.c_str()).empty());
    std::string nested = std::string(9 * 3, ' ');
    nested.clear();
    for (int i = 0; i < 9; ++i)
        nested += "\\(";
    nested += "a";
    for (int i = 0; i < 9; ++i)
        nested += "\\)";
    EXPECT_FALSE(compile(nested.c_str()).empty());
    EXPECT_EQ(errorOf((nine + "\\(").c_str()), 43);
    EXPECT_FALSE(compile("\\(a\\)\\(b\\)\\2").empty());
}

TEST_F(CompileTest, EmptyPatternKeepsAnEarlierProgram) {
    ASSERT_FALSE(compile("^ab").empty());
    // With a program already in the buffer, an empty pattern, one starting with a newline, or a
    // null pattern writes nothing and returns the buffer start, leaving the earlier program and
    // its anchored flag in force; in ErrorCodes, with a zeroed buffer, the empty patterns fail
    // with 41.
    char* end = re.compile("", buffer, buffer + sizeof buffer - 1, '\0');
    EXPECT_EQ(end, buffer);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), Char);
    EXPECT_EQ(re.step("abc", buffer), 1);
    EXPECT_EQ(re.step("xab", buffer), 0);  // still anchored
    EXPECT_EQ(re.compile("\nx", buffer, buffer + sizeof buffer - 1, '\0'), buffer);
    EXPECT_EQ(re.compile(nullptr, buffer, buffer + sizeof buffer - 1, '\0'), buffer);
}

TEST_F(CompileTest, SuccessLeavesTheErrorCode) {
    // A preset code survives a successful compile, so a caller must clear it before any compile
    // whose code it checks.
    RegExp::re_error = 46;
    EXPECT_FALSE(compile("abc").empty());
    EXPECT_EQ(RegExp::re_error, 46);
}

TEST_F(CompileTest, EndCharacter) {
    // The end character stops the pattern, so "cd" is not compiled; escaped, it is literal, and a
    // '$' right before it is still an anchor.
    EXPECT_EQ(compile("ab/cd", '/'), (Bytes{Char, 'a', Char, 'b', End}));
    EXPECT_EQ(compile("a\\/b/", '/'), (Bytes{Char, 'a', Char, '/', Char, 'b', End}));
    EXPECT_EQ(compile("a$/", '/'), (Bytes{Char, 'a', EndAnchor, End}));
    // A NUL ends the pattern whatever the end character is.
    EXPECT_EQ(compile("ab", '/'), (Bytes{Char, 'a', Char, 'b', End}));
}

// The compiler writes up to and including the byte at the end position and
// never beyond it.
TEST(CompileBoundsTest, FillsTheBufferExactly) {
    RegExp re;
    // Each 'a' takes 2 bytes and End takes 1: 999 of them need 1999 bytes, which fit below the end
    // position buffer+1999, while 1000 need 2001 and fail with 50.
    std::string fits(999, 'a');
    std::string over(1000, 'a');
    char buffer[2001];
    std::memset(buffer, 0x5a, sizeof buffer);
    char* end = re.compile(fits.c_str(), buffer, buffer + 1999, '\0');
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end - buffer, 1999);
    RegExp::re_error = 0;
    EXPECT_EQ(re.compile(over.c_str(), buffer, buffer + 1999, '\0'), nullptr);
    EXPECT_EQ(RegExp::re_error, 50);
    // The byte after the end position keeps its guard value after the failed compile.
    EXPECT_EQ(buffer[2000], 0x5a);
    // The constructor's own buffer takes the same 1999-byte program and rejects the 2001-byte one.
    EXPECT_EQ(RegExp(fits.c_str(), 0).match(fits.c_str()), 1);
    RegExp::re_error = 0;
    RegExp tooLong(over.c_str(), 0);
    EXPECT_EQ(RegExp::re_error, 50);
}

TEST(CompileBoundsTest, EveryTightBufferFailsWithoutOverrun) {
    // Each pattern compiled into buffers of every size up to its own: all
    // but the last fail with 50, and no byte past the end position changes.
    const char* patterns[] = {"ab\\{2,3\\}c", "[ab]x", "x[\xe9]", "[a\xe9-\xef]*\\{0,1\\}z",
                              "\\(a\\)\\1*$"};
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        RegExp re;
        char full[100] = {};
        char* fullEnd = re.compile(p, full, full + sizeof full - 1, '\0');
        ASSERT_NE(fullEnd, nullptr);
        const long need = fullEnd - full;
        for (long last = 0; last < 60; ++last) {
            // Each buffer holds last+1 usable bytes and 8 guard bytes set to 0x5a, which are
            // checked after every compile.
            std::vector<char> buffer(static_cast<size_t>(last + 1 + 8), '\x5a');
            buffer[0] = 0;
            char* end = re.compile(p, buffer.data(), buffer.data() + last, '\0');
            for (size_t i = static_cast<size_t>(last + 1); i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], '\x5a') << "end position " << last;
            // A compile that fits must produce exactly the program that the roomy buffer received.
            if (end) {
                EXPECT_EQ(end - buffer.data(), need);
                EXPECT_EQ(std::memcmp(buffer.data(), full, static_cast<size_t>(need)), 0);
            } else {
                EXPECT_EQ(RegExp::re_error, 50) << "end position " << last;
            }
        }
    }
}

}  // namespace
