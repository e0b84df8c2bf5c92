// SPDX-License-Identifier: MIT
// Tests of the entry arrays: bounds, growth in both directions, erasure,
// assignment and the random-pivot sort, over a counted element type and
// over Dirent.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tessel/dir.h"

namespace {

// Item: an element that counts the live instances.
struct Item {
    static int live;
    int value = 0;
    Item() { ++live; }
    Item(const Item& o) : value(o.value) { ++live; }
    Item& operator=(const Item& o) {
        value = o.value;
        return *this;
    }
    ~Item() { --live; }
    int operator<(const Item& o) const { return value < o.value; }
};
int Item::live = 0;

std::vector<int> valuesOf(Array<Item>& a) {
    std::vector<int> out;
    for (int i = a.LowerBound(); i <= a.UpperBound(); ++i)
        out.push_back(a[i].value);
    return out;
}

TEST(ArrayTest, BoundsOfNewArrays) {
    Item::live = 0;
    {
        Array<Item> empty(0, -1, 0);
        EXPECT_EQ(empty.Size(), 0);
        EXPECT_EQ(empty.LowerBound(), 0);
        EXPECT_EQ(empty.UpperBound(), -1);
        Array<Item> three(0, 2, 0);
        EXPECT_EQ(three.Size(), 3);
        EXPECT_EQ(Item::live, 3);
        EXPECT_EQ(three[1].value, 0);
        Array<Item> shifted(-3, 1, 0);
        EXPECT_EQ(shifted.Size(), 5);
        EXPECT_EQ(shifted.CIndex(-3), 0);
        EXPECT_EQ(shifted.CIndex(1), 4);
    }
    EXPECT_EQ(Item::live, 0);
}

TEST(ArrayTest, GrowthKeepsElementsInPlace) {
    Array<Item> a(0, -1, 1);
    a[0].value = 10;
    EXPECT_EQ(a.LowerBound(), 0);
    EXPECT_EQ(a.UpperBound(), 0);
    Item* first = &a[0];
    a[3].value = 13;
    EXPECT_EQ(a.UpperBound(), 3);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{10, 0, 0, 13}));
    a[-2].value = -2;
    EXPECT_EQ(a.LowerBound(), -2);
    EXPECT_EQ(a.UpperBound(), 3);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{-2, 0, 10, 0, 0, 13}));
    // The element itself did not move.
    EXPECT_EQ(&a[0], first);
    // One past the end appends exactly one.
    a[a.UpperBound() + 1].value = 14;
    EXPECT_EQ(a.Size(), 7);
}

TEST(ArrayTest, GrowthBelowTheLowerBound) {
    Array<Item> a(0, 1, 1);
    a[0].value = 1;
    a[1].value = 2;
    a[-2];
    EXPECT_EQ(a.LowerBound(), -2);
    EXPECT_EQ(a.UpperBound(), 1);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{0, 0, 1, 2}));
}

TEST(ArrayTest, OutOfBoundsOfAFixedArrayTouchesNothing) {
    Item::live = 0;
    Array<Item> a(0, 1, 0);
    a[0].value = 5;
    a[7].value = 99;  // a spare element, not part of the array
    a[-1].value = 98;
    EXPECT_EQ(a.Size(), 2);
    EXPECT_EQ(valuesOf(a), (std::vector<int>{5, 0}));
    EXPECT_EQ(a[7].value, 0);  // handed out freshly emptied
    const Array<Item>& c = a;
    EXPECT_EQ(c[100].value, 0);
    EXPECT_EQ(c[0].value, 5);
}

TEST(ArrayTest, SetDynamicAndErase) {
    Item::live = 0;
    Array<Item> a(-2, 1, 0);
    a.SetDynamic(5);
    a[2];
    EXPECT_EQ(a.Size(), 5);
    a.SetDynamic(0);
    a[3];  // hands out the spare element, which stays alive
    EXPECT_EQ(a.Size(), 5);
    const int before = Item::live;
    a.Erase();
    EXPECT_EQ(Item::live, before - 5);
    EXPECT_EQ(a.LowerBound(), 0);
    EXPECT_EQ(a.UpperBound(), -1);
    a.Erase();
    EXPECT_EQ(a.Size(), 0);
    // Erase keeps the flag: a dynamic array still grows afterwards.
    a.SetDynamic(1);
    a.Erase();
    a[1];
    EXPECT_EQ(a.Size(), 2);
}

TEST(ArrayTest, AssignmentCopiesAndEndsFixed) {
    Array<Item> source(0, 4, 0);
    for (int i = 0; i < 5; ++i)
        source[i].value = i * i;
    Array<Item> copy(0, 1, 1);
    copy = source;
    EXPECT_EQ(copy.LowerBound(), 0);
    EXPECT_EQ(copy.UpperBound(), 4);
    EXPECT_EQ(valuesOf(copy), valuesOf(source));
    EXPECT_NE(&copy[0], &source[0]);
    copy[5];  // not dynamic any more
    EXPECT_EQ(copy.Size(), 5);

    Array<Item> positive(2, 3, 0);
    positive[2].value = 7;
    positive[3].value = 8;
    copy = positive;
    EXPECT_EQ(copy.LowerBound(), 0);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{0, 0, 7, 8}));

    Array<Item> negative(-1, 0, 0);
    negative[-1].value = 3;
    copy = negative;
    EXPECT_EQ(copy.LowerBound(), -1);
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{3, 0}));

    Array<Item>& same = copy;
    copy = same;  // self-assignment keeps the contents
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{3, 0}));
}

// Arrays whose bounds lie at the ends of int: sizes, slots, indexing,
// sorting and copying with no overflow.
TEST(ArrayTest, BoundsAtTheEndsOfInt) {
    struct Case {
        const char* name;
        int low, high;
        int size, lower, upper;
    };
    const Case cases[] = {
        {"INT_MIN to INT_MIN + 2", INT_MIN, INT_MIN + 2, 3, INT_MIN, INT_MIN + 2},
        {"INT_MIN to INT_MIN", INT_MIN, INT_MIN, 1, INT_MIN, INT_MIN},
        {"INT_MAX - 2 to INT_MAX", INT_MAX - 2, INT_MAX, 3, INT_MAX - 2, INT_MAX},
        {"INT_MAX to INT_MAX", INT_MAX, INT_MAX, 1, INT_MAX, INT_MAX},
        {"INT_MAX to INT_MAX - 1 (empty)", INT_MAX, INT_MAX - 1, 0, INT_MAX, INT_MAX - 1},
        {"INT_MIN + 1 to INT_MIN (empty)", INT_MIN + 1, INT_MIN, 0, INT_MIN + 1, INT_MIN},
        // Too many elements for a table: empty, with bounds that exist.
        {"INT_MIN to INT_MAX", INT_MIN, INT_MAX, 0, 0, -1},
    };
    // The sort's pivot and the spare element are statics outliving arrays.
    {
        SortableArray<Item> warm(0, 1, 0);
        warm.sort(nullptr);
        warm[5];
    }
    const int statics = Item::live;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SortableArray<Item> a(c.low, c.high, 0);
            EXPECT_EQ(a.Size(), c.size);
            EXPECT_EQ(a.LowerBound(), c.lower);
            EXPECT_EQ(a.UpperBound(), c.upper);
            EXPECT_EQ(Item::live, statics + c.size);
            if (c.size == 0) continue;
            EXPECT_EQ(a.CIndex(c.high), c.size - 1);
            // Values from the top end down, then sorted back up.
            int k = 0;
            for (long long i = c.high; i >= c.low; --i)
                a[static_cast<int>(i)].value = k++;
            a.sort(nullptr);
            k = 0;
            for (long long i = c.low; i <= c.high; ++i)
                EXPECT_EQ(a[static_cast<int>(i)].value, k++);
            // A copy starts from index 0, which lies too far away: it cannot
            // be made and stays empty, and the source is untouched.
            Array<Item> copy(0, -1, 0);
            copy = a;
            EXPECT_EQ(copy.Size(), 0);
            EXPECT_EQ(a.Size(), c.size);
        }
        EXPECT_EQ(Item::live, statics);
    }
    // Slot numbers of indices far outside the bounds wrap instead of
    // overflowing.
    Array<Item> top(INT_MAX, INT_MAX, 0);
    EXPECT_EQ(top.CIndex(INT_MIN), 1);
    Array<Item> bottom(INT_MIN, INT_MIN, 0);
    EXPECT_EQ(bottom.CIndex(INT_MAX), -1);
    // A dynamic array whose lower bound is INT_MIN grows upwards.
    Array<Item> grows(INT_MIN, INT_MIN, 1);
    grows[INT_MIN + 3].value = 5;
    EXPECT_EQ(grows.Size(), 4);
    EXPECT_EQ(grows.UpperBound(), INT_MIN + 3);
    EXPECT_EQ(grows[INT_MIN + 3].value, 5);
}

int calls = 0;
int byValueDescending(const Item* a, const Item* b) {
    ++calls;
    return b->value - a->value;
}
int inconsistent(const Item*, const Item*) {
    return std::rand() % 3 - 1;
}

TEST(SortableArrayTest, SortsEveryShapeOfInput) {
    const int n = 200;
    std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, std::vector<int>(n, 4)};
    std::vector<int> ascending, descending, mixed;
    for (int i = 0; i < n; ++i) {
        ascending.push_back(i);
        descending.push_back(n - i);
        mixed.push_back((i * 7919) % 101);
    }
    inputs.push_back(ascending);
    inputs.push_back(descending);
    inputs.push_back(mixed);
    for (const auto& in : inputs) {
        SCOPED_TRACE("size " + std::to_string(in.size()));
        SortableArray<Item> a(0, static_cast<int>(in.size()) - 1, 0);
        for (size_t i = 0; i < in.size(); ++i)
            a[static_cast<int>(i)].value = in[i];
        std::vector<Item*> before;
        for (int i = 0; i < a.Size(); ++i)
            before.push_back(&a[i]);
        a.sort(nullptr);
        std::vector<int> want = in;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(valuesOf(a), want);
        // Only pointers moved: the same elements are still there.
        std::vector<Item*> after;
        for (int i = 0; i < a.Size(); ++i)
            after.push_back(&a[i]);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after);

        a.sort(byValueDescending);
        std::reverse(want.begin(), want.end());
        EXPECT_EQ(valuesOf(a), want);
    }
}

TEST(SortableArrayTest, SmallArraysMakeNoComparison) {
    SortableArray<Item> none(0, -1, 0), one(0, 0, 0);
    calls = 0;
    none.sort(byValueDescending);
    one.sort(byValueDescending);
    EXPECT_EQ(calls, 0);
}

TEST(SortableArrayTest, InconsistentComparisonStaysInsideTheArray) {
    SortableArray<Item> a(0, 99, 0);
    for (int i = 0; i < 100; ++i)
        a[i].value = i;
    a.sort(inconsistent);
    std::vector<int> got = valuesOf(a);
    std::sort(got.begin(), got.end());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(got[i], i);
}

Dirent named(const char* name, unsigned long size) {
    FDATE d = {1, 1, 0};
    FTIME t = {0, 0, 0};
    return Dirent(nullptr, name, d, t, size, 0x20);
}

int bySize(const Dirent* a, const Dirent* b) {
    return static_cast<int>(a->size()) - static_cast<int>(b->size());
}

TEST(SortableArrayTest, DirentArraysSortByNameIgnoringCaseOrBySize) {
    SortableArray<Dirent> a(0, -1, 1);
    const char* names[] = {"readme.txt", "Makefile", "a.c", "B.h", "_x"};
    unsigned long sizes[] = {30, 10, 50, 20, 40};
    for (int i = 0; i < 5; ++i)
        a[i] = named(names[i], sizes[i]);
    a.SetDynamic(0);
    a.sort(nullptr);
    std::vector<std::string> got;
    for (int i = 0; i < a.Size(); ++i)
        got.push_back(static_cast<const char*>(a[i].name()));
    // Names fold to upper case, so "_" sorts after the letters.
    EXPECT_EQ(got, (std::vector<std::string>{"a.c", "B.h", "Makefile", "readme.txt", "_x"}));
    a.sort(bySize);
    for (int i = 0; i < a.Size(); ++i)
        EXPECT_EQ(a[i].size(), 10ul * (i + 1));

    SortableArray<Dirent> copy(0, -1, 0);
    copy = a;
    ASSERT_EQ(copy.Size(), 5);
    EXPECT_STREQ(copy[4].name(), "a.c");
}

// byName: the default order of entries, through a comparator, so that the
// sort takes its copied pivot.
int byName(const Dirent* a, const Dirent* b) {
    Dirent& x = const_cast<Dirent&>(*a);
    return (x < *b) ? -1 : (x > *b) ? 1 : 0;
}

// The default sort of entries compares against the pivot entry in place;
// with the same random pivots it must make exactly the order that the copied
// pivot makes, also among names that differ only in case.
TEST(SortableArrayTest, DefaultSortOfEntriesMatchesTheCopiedPivot) {
    const int count = 3000;
    SortableArray<Dirent> byDefault(0, -1, 1);
    SortableArray<Dirent> byComparator(0, -1, 1);
    for (int i = 0; i < count; ++i) {
        std::string name = "n" + std::to_string(i * 7919 % 97);
        if (i % 3 == 1) name[0] = 'N';
        if (i % 5 == 0) name += "_x";
        byDefault[i] = named(name.c_str(), static_cast<unsigned long>(i));
        byComparator[i] = named(name.c_str(), static_cast<unsigned long>(i));
    }
    for (unsigned seed : {1u, 42u, 20261212u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        byDefault.sort(nullptr);
        std::srand(seed);
        byComparator.sort(byName);
        for (int i = 0; i < count; ++i) {
            ASSERT_STREQ(byDefault[i].name(), byComparator[i].name()) << i;
            ASSERT_EQ(byDefault[i].size(), byComparator[i].size()) << i;
        }
    }
}


// foldedLess(a, b): the order of names by their bytes as unsigned values,
// a-z taken as A-Z, a name before every longer name it begins.
bool foldedLess(const std::string& a, const std::string& b) {
    const auto fold = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
    };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
    return a.size() < b.size();
}

// The default sort keys each entry by the first 16 bytes of its name, read
// as two words with the first byte most significant. Names that share
// prefixes of 7, 8, 15, 16 and 17 bytes and then differ in bytes of every
// kind (case, bytes above 127, bytes that order differently as signed
// char) must come out in the folded byte order: a key read in the machine's
// own byte order, or with signed bytes, orders them otherwise.
TEST(SortableArrayTest, DefaultSortOrdersLongNamesByEveryByte) {
    const char alphabet[] = {'a', 'A', 'b', 'B', '_', '0', '~', '\x7f', '\x80', '\xe9', '\xff'};
    const std::string stems[] = {"", "abcdefg", "abcdefgh", "ABCDEFGHijklmno", "abcdefghIJKLMNOP",
                                 "abcdefghijklmnopQ"};
    std::vector<std::string> names;
    unsigned next = 12345;
    for (const std::string& stem : stems) {
        for (int k = 0; k < 60; ++k) {
            std::string name = stem;
            next = next * 1103515245u + 12345u;
            const int extra = static_cast<int>(next >> 16) % 4;
            for (int i = 0; i <= extra; ++i) {
                next = next * 1103515245u + 12345u;
                name += alphabet[(next >> 16) % sizeof alphabet];
            }
            names.push_back(name);
        }
    }
    SortableArray<Dirent> byDefault(0, -1, 1);
    SortableArray<Dirent> byComparator(0, -1, 1);
    for (size_t i = 0; i < names.size(); ++i) {
        byDefault[static_cast<int>(i)] = named(names[i].c_str(), static_cast<unsigned long>(i));
        byComparator[static_cast<int>(i)] = named(names[i].c_str(), static_cast<unsigned long>(i));
    }
    std::srand(7);
    byDefault.sort(nullptr);
    std::srand(7);
    byComparator.sort(byName);
    std::vector<std::string> got;
    for (int i = 0; i < byDefault.Size(); ++i) {
        got.push_back(static_cast<const char*>(byDefault[i].name()));
        ASSERT_EQ(byDefault[i].size(), byComparator[i].size()) << i;
    }
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_FALSE(foldedLess(got[i], got[i - 1]))
            << i << ": " << got[i - 1] << " before " << got[i];
    std::vector<std::string> want = names;
    std::stable_sort(want.begin(), want.end(), foldedLess);
    std::vector<std::string> folded = got;
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    std::transform(want.begin(), want.end(), want.begin(), upper);
    std::transform(folded.begin(), folded.end(), folded.begin(), upper);
    EXPECT_EQ(folded, want);
}

}  // namespace
