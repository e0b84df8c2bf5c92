// SPDX-License-Identifier: MIT
// Tests of the free string functions.
#include <gtest/gtest.h>

#include <string>

#include "tessel/cstring.h"

namespace {

TEST(TrimTest, TrimsOnBlanksOnly) {
    // leftTrim keeps the text before the last blank; rightTrim drops the
    // leading blanks. Only the space character counts as a blank.
    struct Case {
        const char* name;
        CString (*trim)(const CString&);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"leftTrim", leftTrim, "abc def", "abc"}, {"leftTrim", leftTrim, "abc  ", "abc "},
        {"leftTrim", leftTrim, " abc", ""},       {"leftTrim", leftTrim, "abc", "abc"},
        {"leftTrim", leftTrim, "", ""},           {"leftTrim", leftTrim, "a\tb", "a\tb"},
        {"leftTrim", leftTrim, "a b c", "a b"},   {"rightTrim", rightTrim, "  abc ", "abc "},
        {"rightTrim", rightTrim, "   ", ""},      {"rightTrim", rightTrim, "\tabc", "\tabc"},
        {"rightTrim", rightTrim, "abc", "abc"},   {"rightTrim", rightTrim, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of '" + c.in + "'");
        CString out = c.trim(CString(c.in));
        EXPECT_STREQ(out, c.out);
        EXPECT_EQ(out.length(), static_cast<int>(std::string(c.out).size()));
    }
}

TEST(TrimTest, LeftTrimWithoutBlankKeepsTheStoredLength) {
    CString s("abcd");
    s[3] = '\0';
    EXPECT_EQ(leftTrim(s).length(), 4);
}

TEST(StringFunctionsTest, UpperCaseChangesLettersOnly) {
    EXPECT_STREQ(upperCase(CString("a1b-c")), "A1B-C");
    EXPECT_STREQ(upperCase(CString("\xE9z")), "\xE9Z");
    CString s("abcd");
    s[3] = '\0';
    EXPECT_EQ(upperCase(s).length(), 2);
}

TEST(StringFunctionsTest, CopyOfUsesTheTextLength) {
    CString s("abcd");
    s[2] = '\0';
    EXPECT_EQ(copyOf(s).length(), 1);
    EXPECT_EQ(CString(s).length(), 4);
    CString empty;
    EXPECT_NE(static_cast<const char*>(copyOf(empty)), static_cast<const char*>(empty));
}

TEST(StringFunctionsTest, TextPlusCString) {
    CString r = "ab" + CString("cd");
    EXPECT_STREQ(r, "abcd");
    EXPECT_EQ(r.length(), 4);
}

TEST(SformatTest, Formats) {
    EXPECT_STREQ(sformat("%02d", 5), "05");
    EXPECT_STREQ(sformat("%s-%c-%3.1f", "x", 'y', 2.25), "x-y-2.2");
    EXPECT_EQ(sformat("%d", 12345).length(), 5);
}

TEST(SformatTest, FillsTheAreaExactlyOrCutsToFit) {
    const std::string exact(2047, 'a');
    CString whole = sformat("%s", exact.c_str());
    EXPECT_EQ(whole.length(), 2047);
    EXPECT_EQ(std::string(whole), exact);

    const std::string longer(5000, 'b');
    CString cut = sformat("%s!", longer.c_str());
    EXPECT_EQ(cut.length(), 2047);
    EXPECT_EQ(std::string(cut), longer.substr(0, 2047));
}

TEST(SformatTest, CutsEveryKindOfOverlongText) {
    // The cut falls inside padding, inside a number, between arguments and
    // one byte either side of the limit; what survives is the full text's
    // first 2047 characters.
    const std::string a2046(2046, 'a');
    const std::string a2048(2048, 'a');
    struct Case {
        const char* name;
        CString got;
        std::string full;
    };
    const Case cases[] = {
        {"one short", sformat("%s", a2046.c_str()), a2046},
        {"one over", sformat("%s", a2048.c_str()), a2048},
        {"padding", sformat("%3000d", 42), std::string(2998, ' ') + "42"},
        {"zero padding", sformat("%02050d", 7), std::string(2049, '0') + "7"},
        {"inside a number", sformat("%s%d", a2046.c_str(), 12345), a2046 + "12345"},
        {"between arguments", sformat("%s%s%c", a2046.c_str(), "x", 'y'), a2046 + "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string want = c.full.substr(0, 2047);
        EXPECT_EQ(c.got.length(), static_cast<int>(want.size()));
        EXPECT_EQ(std::string(c.got), want);
    }
}

TEST(SformatTest, RepeatedCallsKeepNoTextOfEarlierOnes) {
    // Each call starts from an empty area: a short text after a long one
    // carries nothing of it, and an empty result is empty.
    const std::string longer(3000, 'z');
    EXPECT_EQ(sformat("%s", longer.c_str()).length(), 2047);
    EXPECT_STREQ(sformat("%d", 1), "1");
    EXPECT_EQ(sformat("%s", "").length(), 0);
    EXPECT_STREQ(sformat("%s", ""), "");
}

}  // namespace
