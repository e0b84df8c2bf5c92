// SPDX-License-Identifier: MIT
// Tests of Dirent: fields, packed stamps as Date and Time, the kept
// objects across copies, and the comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/time.h"

namespace {

FDATE packedDate(int day, int month, int year) {
    FDATE d;
    d.day = day & 31;
    d.month = month & 15;
    d.year = year & 127;
    return d;
}

FTIME packedTime(int hours, int minutes, int twoSeconds) {
    FTIME t;
    t.hours = hours & 31;
    t.minutes = minutes & 63;
    t.twoSeconds = twoSeconds & 31;
    return t;
}

Dirent entry(const char* name, unsigned long mode = 0x20) {
    return Dirent(nullptr, name, packedDate(1, 1, 23), packedTime(13, 45, 15), 1234, mode);
}

TEST(DirentTest, PackedWordsAreSixteenBits) {
    EXPECT_EQ(sizeof(FDATE), 2u);
    EXPECT_EQ(sizeof(FTIME), 2u);
}

TEST(DirentTest, EmptyAndCompleteEntries) {
    Dirent empty;
    EXPECT_STREQ(empty.name(), "");
    EXPECT_EQ(empty.size(), 0ul);
    EXPECT_EQ(empty.mode(), 0ul);
    EXPECT_EQ(empty.isDirectory(), 0);
    // Without a directory the names are safe: the name alone, no directory.
    EXPECT_STREQ(empty.fullName(), "");
    EXPECT_STREQ(empty.dirName(), "");

    Dirent e = entry("readme.txt");
    EXPECT_STREQ(e.name(), "readme.txt");
    EXPECT_EQ(&e.name(), &e.name());
    EXPECT_EQ(e.size(), 1234ul);
    EXPECT_EQ(e.fullSize(), 1234ull);
    EXPECT_STREQ(e.fullName(), "readme.txt");
    EXPECT_STREQ(e.dirName(), "");
    EXPECT_EQ(empty.fullSize(), 0ull);
}

TEST(DirentTest, FullSizeIsTheSizeGivenAndTravelsWithCopies) {
    // The constructor takes an unsigned long: 64 bits on POSIX, 32 on
    // Windows, where 5 GiB arrives as its low 32 bits.
    const unsigned long given = static_cast<unsigned long>(5ULL << 30);
    const Dirent big(nullptr, "big", packedDate(1, 1, 23), packedTime(0, 0, 0), given, 0x20);
    EXPECT_EQ(big.size(), static_cast<unsigned long>(1ul << 30));
    EXPECT_EQ(big.fullSize(), static_cast<unsigned long long>(given));
    const Dirent copied(big);
    EXPECT_EQ(copied.fullSize(), big.fullSize());
    Dirent assigned = entry("other");
    assigned = big;
    EXPECT_EQ(assigned.fullSize(), big.fullSize());
    EXPECT_EQ(assigned.size(), big.size());
    // Assigning a small entry over a big one leaves no high bits behind.
    assigned = entry("small");
    EXPECT_EQ(assigned.fullSize(), 1234ull);
}

TEST(DirentTest, AttributeBits) {
    struct Case {
        unsigned long mode;
        int directory, readOnly;
    };
    const Case cases[] = {{0x11, 1, 1}, {0x20, 0, 0}, {0x10, 1, 0}, {0x21, 0, 1}, {0x410, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Dirent e = entry("x", c.mode);
        EXPECT_EQ(e.isDirectory(), c.directory);
        EXPECT_EQ(e.isReadOnly(), c.readOnly);
        EXPECT_EQ(e.mode(), c.mode);
    }
}

TEST(DirentTest, StampBecomesDateAndTime) {
    Dirent e = entry("x");
    EXPECT_TRUE(e.date() == Date(1, 1, 2003));
    EXPECT_EQ(static_cast<long>(e.time()), 13 * 3600L + 45 * 60 + 30);
    Dirent late(nullptr, "y", packedDate(31, 12, 50), packedTime(23, 59, 29), 0, 0x20);
    EXPECT_TRUE(late.date() == Date(31, 12, 2030));
    EXPECT_EQ(late.time().seconds(), 58);
    EXPECT_EQ(late.time().minutes(), 59);
    EXPECT_EQ(late.time().hours(), 23);
}

TEST(DirentTest, KeptObjectsAreNeverShared) {
    Dirent a = entry("a");
    const Date* kept = &a.date();
    EXPECT_EQ(&a.date(), kept);
    a.time();
    Dirent copy(a);
    EXPECT_NE(&copy.date(), &a.date());
    EXPECT_TRUE(copy.date() == a.date());

    Dirent other(nullptr, "b", packedDate(29, 2, 20), packedTime(1, 2, 3), 0, 0x20);
    other.date();
    other = a;  // drops other's kept objects, takes a's packed words
    EXPECT_TRUE(other.date() == Date(1, 1, 2003));
    EXPECT_EQ(static_cast<long>(other.time()), static_cast<long>(a.time()));
    const Dirent& same = a;
    a = same;
    EXPECT_TRUE(a.date() == Date(1, 1, 2003));
    EXPECT_STREQ(a.name(), "a");
    // Destroying all three frees each kept object once (checked by the
    // sanitizer build).
}

TEST(DirentTest, ComparisonsIgnoreCase) {
    struct Case {
        const char* a;
        const char* b;
        int less, greater, equal;
    };
    const Case cases[] = {
        {"README", "readme", 0, 0, 1},
        {"a", "B", 1, 0, 0},
        {"b", "A", 0, 1, 0},
        {"same", "same", 0, 0, 1},
        {"ab", "abc", 1, 0, 0},
        {"Z", "_", 1, 0, 0},
        {"", "a", 1, 0, 0},
        {"\xe9", "a", 0, 1, 0},
        // Longer names, compared a word at a time up to the first byte that
        // differs or ends a name: differences of case anywhere, real
        // differences on and after the eighth byte, and a name that is the
        // other's prefix across a word's end.
        {"Entry012345.DAT", "entry012345.dat", 0, 0, 1},
        {"abcdefgH", "ABCDEFGh", 0, 0, 1},
        {"abcdefgA", "abcdefgb", 1, 0, 0},
        {"abcdefghIJKLMNOPz", "ABCDEFGHijklmnopY", 0, 1, 0},
        {"abcdefghijklmnop", "abcdefghijklmnopq", 1, 0, 0},
        {"abcdefgh_", "ABCDEFGHZ", 0, 1, 0},
        {"abcdefgh", "abcdefg", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        Dirent a = entry(c.a);
        Dirent b = entry(c.b, 0x10);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(a == b, c.equal);
    }
    // A name whose text ends before its stored length compares as the text.
    CString cut("abcdefghijklmnop");
    cut[4] = '\0';  // positions count from 1
    Dirent shortened(nullptr, cut, packedDate(1, 1, 23), packedTime(0, 0, 0), 0, 0x20);
    Dirent abc = entry("ABC");
    EXPECT_EQ(shortened == abc, 1);
    EXPECT_EQ(shortened < abc, 0);
    CString cutToo("ABCzzzzzzzzzzzzzzzzz");
    cutToo[4] = '\0';
    Dirent alike(nullptr, cutToo, packedDate(1, 1, 23), packedTime(0, 0, 0), 0, 0x20);
    EXPECT_EQ(shortened == alike, 1);
}

// fold(c): the byte a name comparison sees, a-z as A-Z.
int fold(int c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Every pair of byte values, at places in the first word of a name, on its
// last byte, on the first byte of the second word and beyond: the pair's
// folded values decide, as unsigned bytes, whatever char's signedness. The
// two names hold the pair in both orders (a then b, against b then a), so a
// comparison that took any differing byte but the first would turn the
// answer round, and one that lost the case fold on a word's bytes would see
// a and A differ.
TEST(DirentTest, EveryByteValueComparesFoldedAndUnsignedAtEveryPlace) {
    const std::string prefix = "Qz9_kMw.Rt3-pLx~";
    for (size_t place : {size_t(0), size_t(3), size_t(7), size_t(8), size_t(13), size_t(16)}) {
        SCOPED_TRACE("differing byte at " + std::to_string(place));
        std::vector<Dirent> alone;  // the prefix and one byte
        alone.reserve(255);
        for (int a = 1; a < 256; ++a) {
            std::string name = prefix.substr(0, place);
            name += static_cast<char>(a);
            alone.push_back(entry(name.c_str()));
        }
        int wrong = 0;
        for (int a = 1; a < 256 && wrong < 5; ++a) {
            for (int b = 1; b < 256 && wrong < 5; ++b) {
                const std::string x = prefix.substr(0, place) + static_cast<char>(a) +
                                      static_cast<char>(b) + "tail";
                const std::string y = prefix.substr(0, place) + static_cast<char>(b) +
                                      static_cast<char>(a) + "tail";
                Dirent ex = entry(x.c_str());
                Dirent ey = entry(y.c_str());
                const int want = fold(a) < fold(b) ? -1 : fold(a) > fold(b) ? 1 : 0;
                const int got = (ex < ey) ? -1 : (ex > ey) ? 1 : 0;
                const int equal = ex == ey;
                // The names that end with the pair's first byte.
                const int single = (alone[a - 1] < alone[b - 1])   ? -1
                                   : (alone[a - 1] > alone[b - 1]) ? 1
                                                                   : 0;
                if (got != want || equal != (want == 0) || single != want) {
                    ++wrong;
                    ADD_FAILURE() << "bytes " << a << " and " << b << ": got " << got << "/"
                                  << single << ", want " << want;
                }
            }
        }
    }
}

}  // namespace
