// SPDX-License-Identifier: MIT
// Tests of FileExp2RegExp: the translation table and whole-name,
// ignore-case matching.
#include <gtest/gtest.h>

#include <string>

#include "tessel/dir.h"

namespace {

// One row of the table: a wildcard, a name tested against the RegExp built from it, and 1 if the
// whole name must match or 0 if it must not.
struct Case {
    const char* wildcard;
    const char* name;
    int matches;
};

TEST(WildcardTest, MatchesWholeNamesIgnoringCase) {
    const Case cases[] = {
        {"*.txt", "a.txt", 1},
        {"*.txt", "A.TXT", 1},
        {"*.txt", ".txt", 1},
        {"*.txt", "a.txt.bak", 0},
        {"*.txt", "a_txt", 0},
        {"*.txt", "dir/a.txt", 0},
        {"*.txt", "dir\\a.txt", 0},
        {"*.txt", "c:a.txt", 0},
        {"*", "", 1},
        {"*", "any name", 1},
        {"*", "a/b", 0},
        {"*", "a\\b", 0},
        {"*", "a:b", 0},
        {"*.*", "readme", 0},
        {"*.*", "read.me", 1},
        {"a?c", "abc", 1},
        {"a?c", "a/c", 1},
        {"a?c", "ac", 0},
        {"$x", "$x", 1},
        {"$x", "x", 0},
        {"$x", "a$x", 0},
        {"[abc]+", "b", 1},
        {"[abc]+", "ab", 0},
        {"[abc]+", "", 0},
        {"[0-9]+3", "7", 1},
        {"[0-9]+3", "123", 1},
        {"[0-9]+3", "1234", 0},
        {"[0-9]+3", "", 0},
        {"[0-9]+5-2", "1", 0},
        {"[0-9]+5-2", "12", 1},
        {"[0-9]+5-2", "12345", 1},
        {"[0-9]+5-2", "123456", 0},
        {"[0-9]+2-5", "123", 0},
        {"[0-9]+2-5", "12", 0},
        // A - with no digit after it gives the minimum 0 and is consumed.
        {"[0-9]+3-", "", 1},
        {"[0-9]+3-", "123", 1},
        {"[0-9]+3-x", "12x", 1},
        {"[0-9]+3-x", "-x", 0},
        {"a+b", "a+b", 1},
        {"a+b", "aab", 0},
        {"[a]+3+", "aa+", 1},
        {"[a]+3+", "aaa", 0},
        {"", "", 1},
        {"", "a", 0},
        // ^[[^\/:]*]$: a class of [, ^, \, / and :, starred, then a ].
        {"[*]", "*", 0},
        {"[*]", "]", 1},
        {"[*]", "[:^]", 1},
        {"[*]", "[x]", 0},
        {"x[a-c]y", "XBY", 1},
        {"x[^0-9]", "x5", 0},
        {"x[^0-9]", "xq", 1},
        {"[0-9]+999", "1", 0},
        {"ab", "aB", 1},
    };
    // The rows show that the converted pattern is anchored at both ends and ignores case: "*.txt"
    // accepts "A.TXT" but rejects "a.txt.bak", and "*" rejects a name holding '/', '\\' or ':'
    // while '?' still accepts "a/c".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("FileExp2RegExp(") + c.wildcard + ") on " + c.name);
        RegExp r = FileExp2RegExp(c.wildcard);
        // RegExp == name yields an int, so it is compared with the row's 0 or 1 directly.
        EXPECT_EQ(r == c.name, c.matches);
    }
}

TEST(WildcardTest, CountThatDoesNotCompileMatchesNothing) {
    // re_error is static, and a successful compile leaves it as it was, so it is cleared first to
    // see only this conversion's code.
    RegExp::re_error = 0;
    // The count's minimum 5 exceeds its maximum 2, which fails with the same code compile gives
    // for a\{3,2\}; the failed RegExp then matches nothing, not even one digit.
    RegExp r = FileExp2RegExp("[0-9]+2-5");
    EXPECT_EQ(RegExp::re_error, 46);
    EXPECT_EQ(r == "3", 0);
    RegExp::re_error = 0;
    // A count far beyond the one-byte bounds fails with the code compile gives for a\{255\} and
    // for its overflowing twenty-digit form.
    RegExp big = FileExp2RegExp("[0-9]+99999999999999999999");
    EXPECT_EQ(RegExp::re_error, 11);
    EXPECT_EQ(big == "3", 0);
}

TEST(WildcardTest, WildcardIsLeftUnchanged) {
    // A const CString shows that the conversion reads the wildcard without changing it, while the
    // result still ignores case.
    const CString wildcard("a*.c");
    RegExp r = FileExp2RegExp(wildcard);
    EXPECT_STREQ(wildcard, "a*.c");
    EXPECT_EQ(r == "ABC.C", 1);
}

}  // namespace
