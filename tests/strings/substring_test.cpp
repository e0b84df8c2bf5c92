// SPDX-License-Identifier: MIT
// Tests of SubCString: reading a range and writing it back.
#include <gtest/gtest.h>

#include <string>

#include "tessel/cstring.h"

namespace {

// SubCString positions count from 1, as CString's own indexing does: from 2 for 3 of "abcdef"
// reads "bcd". A count running past the end is cut there ({4, 10} gives "def"). A start of 0 or
// below, a start past the end, or a count of 0 or below reads empty.
TEST(SubCStringTest, ReadsTheRange) {
    struct Case {
        int start, count;
        const char* value;
    };
    const Case cases[] = {
        {2, 3, "bcd"}, {4, 10, "def"}, {7, 1, ""}, {1, 0, ""},  {1, 6, "abcdef"},
        {6, 1, "f"},   {3, -2, ""},    {0, 3, ""}, {-4, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + " for " + std::to_string(c.count));
        CString s("abcdef");
        SubCString sub(s, c.start, c.count);
        const CString& value = sub;
        EXPECT_STREQ(value, c.value);
        EXPECT_EQ(value.length(), static_cast<int>(std::string(c.value).size()));
    }
}

// Setting position 2 to NUL makes the parent "a\0cd". The range from 1 for 3 then reads "a\0c", so
// its length counts the NUL and its position 3 is still 'c'.
TEST(SubCStringTest, KeepsNulsOfTheRange) {
    CString s("abcd");
    s[2] = '\0';
    SubCString sub(s, 1, 3);
    const CString& value = sub;
    EXPECT_EQ(value.length(), 3);
    EXPECT_EQ(value[3], 'c');
}

// Only as many characters as both the range and the written text hold are replaced: "XY" over
// "bcd" leaves the 'd', and "WXYZ" over it drops the 'Z'. Ranges that read empty leave the parent
// unchanged, and its length stays 6.
TEST(SubCStringTest, WritesBackOverTheRange) {
    struct Case {
        int start, count;
        const char* written;
        const char* parent;
    };
    const Case cases[] = {
        {2, 3, "XY", "aXYdef"},  {2, 3, "WXYZ", "aWXYef"}, {5, 10, "XYZ", "abcdXY"},
        {7, 2, "XY", "abcdef"},  {1, 0, "XY", "abcdef"},   {1, 6, "", "abcdef"},
        {0, 3, "XYZ", "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " at " + std::to_string(c.start));
        CString s("abcdef");
        SubCString sub(s, c.start, c.count);
        // Assignment hands back the parent itself, which the address check proves.
        CString& result = (sub = CString(c.written));
        EXPECT_EQ(&result, &s);
        EXPECT_STREQ(s, c.parent);
        EXPECT_EQ(s.length(), 6);
    }
}

TEST(SubCStringTest, ValueIsTakenAtConstruction) {
    CString s("abcdef");
    SubCString sub(s, 2, 3);
    sub = CString("XYZ");
    EXPECT_STREQ(s, "aXYZef");
    EXPECT_STREQ(static_cast<const CString&>(sub), "bcd");
}

TEST(SubCStringTest, WriteStopsAtTheParentsText) {
    // The parent's text ends at its first NUL; characters beyond it are not
    // written and the parent's stored length becomes its text's length.
    CString s("abcdef");
    // Position 3 becomes NUL, so of the range 2 to 5 only position 2 lies within the text and
    // takes the 'W'.
    s[3] = '\0';
    SubCString sub(s, 2, 4);
    sub = CString("WXYZ");
    EXPECT_STREQ(s, "aW");
    EXPECT_EQ(s.length(), 2);
}

TEST(SubCStringTest, DefaultConstructedWritesNowhere) {
    SubCString sub;
    EXPECT_EQ(static_cast<const CString&>(sub).length(), 0);
    // With no parent the value reads empty, and the CString that assignment returns stays empty
    // too.
    CString& result = (sub = CString("XYZ"));
    EXPECT_STREQ(result, "");
}

}  // namespace
