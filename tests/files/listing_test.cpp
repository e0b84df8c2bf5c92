// SPDX-License-Identifier: MIT
// Tests of Directory: resolving names, filling by wildcard in a normal
// directory and in the root, sorting, entry names and stamps.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/platform.h"
#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/time.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using fixture::CwdGuard;
using fixture::EnvGuard;
using fixture::TempTree;
namespace fs = std::filesystem;

// Probe: a Directory whose path the test can read.
class Probe : public Directory {
  public:
    explicit Probe(const char* name) : Directory(name) {}
    const CString& path() const { return dirPath; }
};

std::vector<std::string> namesOf(Directory& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.size(); ++i)
        out.push_back(static_cast<const char*>(d[i].name()));
    return out;
}

class ListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.dir("work/src");
        t.dir("work/docs");
        t.file("work/a.txt", 3);
        t.file("work/readme.txt", 7);
        t.file("work/Makefile", 1);
        t.file("work/a.c", 2);
        ASSERT_TRUE(fixture::enter(t.path("work")));
    }
    void TearDown() override { platform::operations = platform::nativeOperations; }
    std::string work() const { return t.drive("work"); }

    EnvGuard sep{"PATHSEP", nullptr};
    TempTree t;
    CwdGuard guard;
};

TEST_F(ListingTest, NamesResolveToAbsolutePaths) {
    struct Case {
        const char* name;
        std::string path;
    };
    const std::string abs = work();
    const std::string rel = t.designator() + t.drive("work/src").substr(2);
    const std::string drel = t.designator() + "src";
    const std::string root = t.driveRoot();
    const std::string designator = t.designator();
    const Case cases[] = {
        {nullptr, work()},
        {".", work()},
        {abs.c_str(), work()},
        {"src", t.drive("work/src")},
        {"src\\", t.drive("work/src")},
        {drel.c_str(), t.drive("work/src")},
        {"..", t.drive()},
        {root.c_str(), root},
        {"", work()},
        {designator.c_str(), work()},
        // A name that cannot be entered stays that name, made absolute.
        {"nothere", work() + "\\nothere"},
        {"a.txt", work() + "\\a.txt"},
        {rel.c_str(), t.drive("work/src")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        Probe d(c.name);
        EXPECT_STREQ(d.path(), c.path.c_str());
        EXPECT_EQ(d.size(), 0);
        EXPECT_EQ(fs::current_path().string(), t.path("work"));
    }
    // A drive without a current directory gives an empty path.
    const std::string missing = std::string(1, fixture::missingDrive()) + ":\\x";
    Probe q(missing.c_str());
    EXPECT_EQ(q.path().length(), 0);
}

TEST_F(ListingTest, ANameThatCannotBeEnteredIsNeverAnotherDirectory) {
    // The current directory holds a.tmp: a listing of *.tmp in a mistyped
    // directory must not find it.
    t.file("work/a.tmp");
    struct Case {
        std::string name;
        std::string path;
    };
    const std::string d = t.designator();
    const std::string rootless = work().substr(2);  // "\tmp\...\work"
    const Case cases[] = {
        {"nothere", work() + "\\nothere"},
        {"nothere\\", work() + "\\nothere"},
        {"nothere\\\\", work() + "\\nothere"},
        {"no/there/", work() + "\\no\\there"},
        {"a.txt", work() + "\\a.txt"},
        {"a.txt\\x", work() + "\\a.txt\\x"},
        {"src\\nothere", work() + "\\src\\nothere"},
        {rootless + "\\nothere", d + rootless + "\\nothere"},
        {work() + "/nothere/", work() + "\\nothere"},
        {d + "nothere", work() + "\\nothere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p(c.name.c_str());
        EXPECT_STREQ(p.path(), c.path.c_str());
        EXPECT_EQ(fs::current_path().string(), t.path("work"));
        EXPECT_EQ(p.fill("*.tmp"), 0);
        EXPECT_EQ(p.fill("*"), 0);
    }
    // The name follows the separator in use.
    EnvGuard slash("PATHSEP", "/");
    Probe p("nothere\\");
    EXPECT_STREQ(p.path(), (t.slashed("work") + "/nothere").c_str());
    EXPECT_EQ(p.fill("*"), 0);
}

// A double for the way into a directory that refuses every name holding
// "locked", as for a directory without search permission (which the tests
// cannot count on when run as root); the enumeration is the real one.
int refuseLocked(const char* path) {
    if (std::strstr(path, "locked") != nullptr) return 0;
    return platform::nativeOperations.setCurrentDirectory(path);
}

TEST_F(ListingTest, ADirectoryThatMayBeReadButNotSearchedIsListed) {
    t.dir("work/locked/inner");
    t.file("work/locked/b.tmp", 4);
    platform::operations.setCurrentDirectory = refuseLocked;
    Probe p("locked");
    EXPECT_STREQ(p.path(), (work() + "\\locked").c_str());
    EXPECT_EQ(p.fill("*.tmp"), 1);
    EXPECT_EQ(p.fill("[bi]*"), 3);
    p.sort(nullptr);
    EXPECT_EQ(namesOf(p), (std::vector<std::string>{"b.tmp", "b.tmp", "inner"}));
    EXPECT_STREQ(p[0].fullName(), (work() + "\\locked\\b.tmp").c_str());
    EXPECT_EQ(fs::current_path().string(), t.path("work"));
}

TEST_F(ListingTest, FillListsMatchesInEnumerationOrderAndAppends) {
    Directory d(nullptr);
    EXPECT_EQ(d.size(), 0);
    const int n = d.fill("*");
    EXPECT_EQ(n, 8);
    std::vector<std::string> names = namesOf(d);
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
    EXPECT_EQ(d[0].mode() & 0x10, 0x10ul);
    EXPECT_EQ(d.fill("*"), 16);
    EXPECT_EQ(namesOf(d), [&] {
        std::vector<std::string> twice = names;
        twice.insert(twice.end(), names.begin(), names.end());
        return twice;
    }());

    struct Case {
        const char* wildcard;
        std::vector<std::string> want;  // sorted by name, ignoring case
    };
    const Case cases[] = {
        {"*.TXT", {"a.txt", "readme.txt"}},
        {"*.*", {".", "..", "a.c", "a.txt", "readme.txt"}},
        {"?????", {"a.txt"}},
        {"??", {".."}},
        {"makefile", {"Makefile"}},
        {"", {}},
        {nullptr, {}},
        {"[0-9]+2-5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wildcard != nullptr ? c.wildcard : "(null)");
        Directory one(nullptr);
        EXPECT_EQ(one.fill(c.wildcard), static_cast<int>(c.want.size()));
        one.sort(nullptr);
        EXPECT_EQ(namesOf(one), c.want);
    }
}

TEST_F(ListingTest, EntriesCarryTheirOwnSizesModesAndStamps) {
    ASSERT_TRUE(t.stamp("work/a.txt", 1041428731));  // 2003-01-01 13:45:31 UTC
    ASSERT_TRUE(t.stamp("work/a.c", 1709193658));    // 2024-02-29 08:00:58 UTC
    t.readOnly("work/a.c");
    Directory d(nullptr);
    d.fill("a.*");
    d.sort(nullptr);
    ASSERT_EQ(namesOf(d), (std::vector<std::string>{"a.c", "a.txt"}));
    EXPECT_EQ(d[0].size(), 2ul);
    EXPECT_EQ(d[0].mode(), 0x21ul);
    EXPECT_TRUE(d[0].date() == Date(29, 2, 2024));
    EXPECT_EQ(static_cast<long>(d[0].time()), 8 * 3600L + 58);
    EXPECT_EQ(d[1].size(), 3ul);
    EXPECT_EQ(d[1].mode(), 0x20ul);
    EXPECT_TRUE(d[1].date() == Date(1, 1, 2003));
    EXPECT_EQ(static_cast<long>(d[1].time()), 13 * 3600L + 45 * 60 + 30);
}

// A stamp after 2038 whose six fields all differ and use the high bits of
// their places, read through the packed words: a 32-bit clock in the
// look-up, or words read in the other byte order, give another date and
// time.
TEST_F(ListingTest, StampAfter2038ReadsBackWhole) {
    ASSERT_TRUE(t.stamp("work/a.txt", 2332244818LL));  // 2043-11-27 13:46:58 UTC
    Directory d(nullptr);
    ASSERT_EQ(d.fill("a.txt"), 1);
    EXPECT_TRUE(d[0].date() == Date(27, 11, 2043));
    EXPECT_EQ(d[0].time().hours(), 13);
    EXPECT_EQ(d[0].time().minutes(), 46);
    EXPECT_EQ(d[0].time().seconds(), 58);
}

TEST_F(ListingTest, FullNamesFollowTheDirectoryAndTheSeparator) {
    Directory d(nullptr);
    d.fill("a.txt");
    ASSERT_EQ(d.size(), 1);
    EXPECT_STREQ(d[0].fullName(), (work() + "\\a.txt").c_str());
    EXPECT_STREQ(d[0].dirName(), work().c_str());
    {
        EnvGuard slash("PATHSEP", "/");
        const std::string posix = t.slashed("work");
        EXPECT_STREQ(d[0].fullName(), (posix + "/a.txt").c_str());
        EXPECT_STREQ(d[0].dirName(), posix.c_str());
        Directory s(nullptr);
        s.fill("a.txt");
        EXPECT_STREQ(s[0].fullName(), (posix + "/a.txt").c_str());
    }
    Directory root(t.driveRoot().c_str());
    root.fill("[a-z]*");
    ASSERT_GT(root.size(), 0);
    EXPECT_STREQ(root[0].fullName(), (t.driveRoot() + std::string(root[0].name())).c_str());
}

TEST_F(ListingTest, FullNamesWithOddSeparators) {
    Directory d(nullptr);
    d.fill("a.txt");
    ASSERT_EQ(d.size(), 1);
    std::string colons = t.drive("work");
    for (char& c : colons)
        if (c == '\\') c = ':';
    struct Case {
        const char* sep;
        std::string full;
    };
    const Case cases[] = {
        // An empty separator cuts the name at its first separator.
        {"", t.designator()},
        // A longer one is inserted whole; only its first character replaces
        // the separators already there.
        {"::", colons + "::a.txt"},
    };
    for (const Case& c : cases) {
        // The Windows runtime cannot hold an empty value.
        if (*c.sep == '\0' && !tessel_test::emptyValuesKept()) continue;
        SCOPED_TRACE(std::string("PATHSEP=") + c.sep);
        EnvGuard odd("PATHSEP", c.sep);
        const CString full = d[0].fullName();
        EXPECT_STREQ(full, c.full.c_str());
        EXPECT_EQ(full.length(), static_cast<int>(c.full.size()));
    }
}

TEST_F(ListingTest, RootGetsMadeUpDotEntries) {
    const std::string rootName = t.driveRoot();
    Directory root(rootName.c_str());
    ASSERT_GT(root.fill("*"), 2);
    EXPECT_STREQ(root[0].name(), ".");
    EXPECT_STREQ(root[1].name(), "..");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(root[i].mode(), 0x11ul);
        EXPECT_EQ(root[i].size(), 0ul);
        EXPECT_EQ(root[i].fullSize(), 0ull);
        // They take the first real entry's stamp.
        EXPECT_TRUE(root[i].date() == root[2].date());
        EXPECT_EQ(static_cast<long>(root[i].time()), static_cast<long>(root[2].time()));
    }
    for (int i = 2; i < root.size(); ++i) {
        EXPECT_STRNE(root[i].name(), ".");
        EXPECT_STRNE(root[i].name(), "..");
    }
    Directory letters(rootName.c_str());
    letters.fill("[a-z]*");
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_NE(letters[i].name()[1], '.');
    Directory dotdot(rootName.c_str());
    EXPECT_EQ(dotdot.fill(".."), 1);
}

TEST_F(ListingTest, LowThirtyTwoBitsOfTheSize) {
    t.file("work/big");
    std::error_code ec;
    fs::resize_file(t.path("work/big"), 5ULL << 30, ec);
    if (ec) GTEST_SKIP() << "no room for a 5 GiB file";
    Directory d(nullptr);
    ASSERT_EQ(d.fill("big"), 1);
    EXPECT_EQ(d[0].size(), 1ul << 30);
}

// WholeSizes: a walker that keeps the whole size of every entry it is
// handed, by name.
class WholeSizes : public FileTreeWalker {
  public:
    WholeSizes() : FileTreeWalker(nullptr) {}
    int found(const Dirent& e) override {
        sizes[static_cast<const char*>(e.name())] = e.fullSize();
        return 1;
    }
    std::map<std::string, unsigned long long> sizes;
};

TEST_F(ListingTest, ListingsWalksAndCopiesKeepTheWholeSize) {
    struct Case {
        const char* name;
        unsigned long long size;
    };
    const Case table[] = {
        {"empty", 0},
        {"small", 7},
        {"below4g", (4ULL << 30) - 1},
        {"at4g", 4ULL << 30},
        {"big", 5ULL << 30},
        {"huge", (1ULL << 40) + 12345},
    };
    // Some file systems (and Wine) refuse a sparse file of 1 TiB: such a
    // case is left out; up to 5 GiB every case is needed.
    std::vector<Case> cases;
    t.dir("work/sizes");
    for (const Case& c : table) {
        t.file(std::string("work/sizes/") + c.name);
        std::error_code ec;
        fs::resize_file(t.path(std::string("work/sizes/") + c.name), c.size, ec);
        if (!ec) {
            cases.push_back(c);
        } else {
            fs::remove(t.path(std::string("work/sizes/") + c.name), ec);
            if (c.size <= (5ULL << 30)) GTEST_SKIP() << "no room for a file of " << c.size << " bytes";
        }
    }
    Directory d("sizes");
    ASSERT_EQ(d.fill("*"), static_cast<int>(cases.size()) + 2);
    WholeSizes walk;
    ASSERT_EQ(walk.walk("sizes", 0), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int at = -1;
        for (int i = 0; i < d.size(); ++i)
            if (std::string(d[i].name()) == c.name) at = i;
        ASSERT_NE(at, -1);
        EXPECT_EQ(d[at].fullSize(), c.size);
        EXPECT_EQ(d[at].size(), static_cast<unsigned long>(c.size & 0xFFFFFFFFull));
        EXPECT_EQ(walk.sizes[c.name], c.size);
        const Dirent copied(d[at]);
        Dirent assigned;
        assigned = d[at];
        EXPECT_EQ(copied.fullSize(), c.size);
        EXPECT_EQ(assigned.fullSize(), c.size);
    }
    // A sort by the whole size puts them in the order of the table, after
    // the directories "." and ".." (whose sizes the platform gives).
    d.sort([](const Dirent* a, const Dirent* b) {
        if (a->isDirectory() != b->isDirectory()) return b->isDirectory() - a->isDirectory();
        return a->fullSize() < b->fullSize() ? -1 : a->fullSize() > b->fullSize() ? 1 : 0;
    });
    for (size_t k = 0; k < cases.size(); ++k)
        EXPECT_STREQ(d[static_cast<int>(k) + 2].name(), cases[k].name);
}

TEST_F(ListingTest, SortByNameOrByAFunction) {
    Directory d(nullptr);
    d.fill("readme.txt");
    d.fill("Makefile");
    d.fill("a.c");
    d.sort(nullptr);
    EXPECT_EQ(namesOf(d), (std::vector<std::string>{"a.c", "Makefile", "readme.txt"}));
    d.sort([](const Dirent* a, const Dirent* b) {
        return static_cast<int>(b->size()) - static_cast<int>(a->size());
    });
    EXPECT_EQ(namesOf(d), (std::vector<std::string>{"readme.txt", "a.c", "Makefile"}));
}

// A double for findNext that ends the enumeration after two more records.
int nextLeft;
int failingNext(platform::FindHandle h, platform::FindRecord* r) {
    if (nextLeft-- <= 0) return 0;
    return platform::nativeOperations.findNext(h, r);
}

TEST_F(ListingTest, ErrorInTheMiddleKeepsWhatWasListed) {
    nextLeft = 2;
    platform::operations.findNext = failingNext;
    Directory d(nullptr);
    EXPECT_EQ(d.fill("*"), 3);
    EXPECT_STREQ(d[0].name(), ".");
    // A directory that cannot be enumerated adds nothing.
    platform::operations.findFirst = [](const char*, platform::FindRecord*) {
        return static_cast<platform::FindHandle>(nullptr);
    };
    EXPECT_EQ(d.fill("*"), 3);
}

TEST_F(ListingTest, GrowthIsOnOnlyDuringFill) {
    // Outside fill, an index past the end of the listing gives a spare empty
    // entry and leaves the listing as it is, however the last fill ended.
    struct Case {
        const char* what;
        const char* wildcard;
        int recordsLeft;  // findNext fails after so many records; -1: never
        bool cannotStart;
        int listed;
    };
    const Case cases[] = {
        {"matches", "*", -1, false, 8},
        {"no match", "nomatch", -1, false, 0},
        {"error in the middle", "*", 2, false, 3},
        {"enumeration cannot start", "*", -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::operations = platform::nativeOperations;
        Directory d(nullptr);
        d[2];
        EXPECT_EQ(d.size(), 0);
        if (c.recordsLeft >= 0) {
            nextLeft = c.recordsLeft;
            platform::operations.findNext = failingNext;
        }
        if (c.cannotStart)
            platform::operations.findFirst = [](const char*, platform::FindRecord*) {
                return static_cast<platform::FindHandle>(nullptr);
            };
        ASSERT_EQ(d.fill(c.wildcard), c.listed);
        for (const int i : {c.listed, c.listed + 5, -1}) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(d[i].name(), "");
            EXPECT_EQ(d.size(), c.listed);
        }
        // The next fill appends right after the last entry.
        platform::operations = platform::nativeOperations;
        EXPECT_EQ(d.fill("a.txt"), c.listed + 1);
        EXPECT_STREQ(d[c.listed].name(), "a.txt");
    }
}

}  // namespace
