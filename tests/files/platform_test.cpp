// SPDX-License-Identifier: MIT
// Tests of the POSIX platform layer: enumeration order, attribute words,
// sizes, packed stamps, the current directory, and injected failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/child.h"
#include "fixture.h"
#include "platform/platform.h"
#include "platform/posix.h"
#include "tessel/dir.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using namespace platform;
using fixture::TempTree;

struct Entry {
    unsigned long attributes;
    unsigned long size;
    unsigned short date;
    unsigned short time;
};

// listAll(pattern): every record of an enumeration, in order.
std::vector<std::pair<std::string, Entry>> listAll(const std::string& pattern) {
    std::vector<std::pair<std::string, Entry>> out;
    FindRecord r;
    FindHandle h = operations.findFirst(pattern.c_str(), &r);
    if (h == nullptr) return out;
    do {
        out.push_back({r.name, {r.attributes, r.sizeLow, r.date, r.time}});
    } while (operations.findNext(h, &r));
    operations.findClose(h);
    return out;
}

void setMtime(const std::string& path, time_t t, int flags = 0) {
    struct timespec times[2];
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, flags), 0) << path;
}

// makeMixedTree(t): one entry of every kind the layer tells apart: a
// directory, a plain, a read-only and a hidden file, links to a directory
// and to a file, and a dangling link.
void makeMixedTree(TempTree& t) {
    t.dir("sub");
    t.file("plain.txt", 5);
    t.file("ro.txt", 3);
    chmod(t.path("ro.txt").c_str(), 0444);
    t.file(".hidden", 1);
    t.link("sub", "dirlink");
    t.link("plain.txt", "filelink");
    t.link("missing", "dangling");
}

TEST(PlatformTest, DotEntriesComeFirstAndAttributesFollowTheEntry) {
    TempTree t;
    makeMixedTree(t);
    for (const char* pattern : {"\\*", "/*"}) {
        SCOPED_TRACE(pattern);
        auto all = listAll(t.drive() + pattern);
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[0].first, ".");
        EXPECT_EQ(all[1].first, "..");
        std::map<std::string, Entry> byName(all.begin(), all.end());
        EXPECT_EQ(byName.size(), 9u);
        EXPECT_EQ(byName["."].attributes, 0x10u);
        EXPECT_EQ(byName[".."].attributes, 0x10u);
        EXPECT_EQ(byName["sub"].attributes, 0x10u);
        EXPECT_EQ(byName["plain.txt"].attributes, 0x20u);
        EXPECT_EQ(byName["plain.txt"].size, 5u);
        EXPECT_EQ(byName["ro.txt"].attributes, 0x21u);
        EXPECT_EQ(byName[".hidden"].attributes, 0x22u);
        EXPECT_EQ(byName["dirlink"].attributes, 0x410u);
        EXPECT_EQ(byName["filelink"].attributes, 0x420u);
        EXPECT_EQ(byName["filelink"].size, 5u);
        EXPECT_EQ(byName["dangling"].attributes, 0x420u);
        EXPECT_EQ(byName["dangling"].size, std::strlen("missing"));
    }
}

TEST(PlatformTest, StampsArePackedInUtcAndClamped) {
    TempTree t;
    struct Case {
        const char* name;
        time_t mtime;
        unsigned short date, time;
    };
    const Case cases[] = {
        // 2003-01-01 13:45:31 UTC: odd seconds round down.
        {"a", 1041428731, (23 << 9) | (1 << 5) | 1, (13 << 11) | (45 << 5) | 15},
        // 1980-01-01 00:00:00 exactly, and a moment before it.
        {"b", 315532800, (1 << 5) | 1, 0},
        {"c", 0, (1 << 5) | 1, 0},
        // 2107-12-31 23:59:59 and far later pack as 23:59:58.
        {"d", 4354819199LL, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {"e", 5000000000LL, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        // 2024-02-29 (a leap day) 08:00:58.
        {"f", 1709193658, (44 << 9) | (2 << 5) | 29, (8 << 11) | (0 << 5) | 29},
    };
    for (const Case& c : cases) {
        t.file(c.name);
        setMtime(t.path(c.name), c.mtime);
    }
    t.link("a", "link");
    setMtime(t.path("link"), 0, AT_SYMLINK_NOFOLLOW);
    auto all = listAll(t.drive() + "\\*");
    std::map<std::string, Entry> byName(all.begin(), all.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(byName[c.name].date, c.date);
        EXPECT_EQ(byName[c.name].time, c.time);
    }
    // A link carries its target's stamp.
    EXPECT_EQ(byName["link"].date, cases[0].date);
    EXPECT_EQ(byName["link"].time, cases[0].time);
}

TEST(PlatformTest, RootHasNoDotEntries) {
    auto all = listAll("C:\\*");
    ASSERT_FALSE(all.empty());
    for (const auto& e : all) {
        EXPECT_NE(e.first, ".");
        EXPECT_NE(e.first, "..");
    }
    EXPECT_EQ(listAll("c:/*").size(), all.size());
}

TEST(PlatformTest, EnumerationFailsForMissingDirectoriesAndOtherDrives) {
    TempTree t;
    t.file("f");
    FindRecord r;
    const std::string bad[] = {t.drive("nothere") + "\\*", t.drive("f") + "\\*", "D:\\*",
                               t.drive() + "\\f*", "1:\\*"};
    for (const std::string& p : bad) {
        SCOPED_TRACE(p);
        EXPECT_EQ(operations.findFirst(p.c_str(), &r), nullptr);
    }
}

// A test double for readdir that fails after a given number of entries,
// and one for fstatat that reports a named entry as vanished.
int readsLeft;
struct dirent* failingRead(DIR* d) {
    for (;;) {
        struct dirent* e = nativePosixCalls.readEntry(d);
        if (e == nullptr) return e;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) return e;
        if (readsLeft-- <= 0) {
            errno = EIO;
            return nullptr;
        }
        return e;
    }
}
const char* vanishing;
int vanishingStat(int fd, const char* name, struct stat* st, int flags) {
    if (std::strcmp(name, vanishing) == 0) {
        errno = ENOENT;
        return -1;
    }
    return nativePosixCalls.statAt(fd, name, st, flags);
}

class PlatformSeamTest : public ::testing::Test {
  protected:
    void TearDown() override { posixCalls = nativePosixCalls; }
};

TEST_F(PlatformSeamTest, ReadErrorEndsTheEnumeration) {
    TempTree t;
    for (const char* n : {"a", "b", "c", "d"})
        t.file(n);
    readsLeft = 2;  // two names are read, then reading fails
    posixCalls.readEntry = failingRead;
    auto all = listAll(t.drive() + "\\*");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].first, ".");
    EXPECT_EQ(all[1].first, "..");
}

TEST_F(PlatformSeamTest, VanishedEntryIsSkipped) {
    TempTree t;
    for (const char* n : {"a", "b", "c"})
        t.file(n);
    vanishing = "b";
    posixCalls.statAt = vanishingStat;
    auto all = listAll(t.drive() + "\\*");
    std::vector<std::string> names;
    for (const auto& e : all)
        names.push_back(e.first);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "b"), 0);
}

// listNamesOnly(pattern): every record of an enumeration of names, each
// completed with lookUp; a vanished entry is left out.
std::vector<std::pair<std::string, Entry>> listNamesOnly(const std::string& pattern) {
    std::vector<std::pair<std::string, Entry>> out;
    FindRecord r;
    r.namesOnly = true;
    FindHandle h = operations.findFirst(pattern.c_str(), &r);
    if (h == nullptr) return out;
    do {
        if (lookUp(h, &r)) out.push_back({r.name, {r.attributes, r.sizeLow, r.date, r.time}});
    } while (operations.findNext(h, &r));
    operations.findClose(h);
    return out;
}

TEST(PlatformTest, NamesOnlyGiveTheSameRecordsOnceLookedUp) {
    TempTree t;
    makeMixedTree(t);
    const auto full = listAll(t.drive() + "\\*");
    ASSERT_EQ(full.size(), 9u);
    const auto lazy = listNamesOnly(t.drive() + "\\*");
    ASSERT_EQ(lazy.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(full[i].first);
        EXPECT_EQ(lazy[i].first, full[i].first);
        EXPECT_EQ(lazy[i].second.attributes, full[i].second.attributes);
        EXPECT_EQ(lazy[i].second.size, full[i].second.size);
        EXPECT_EQ(lazy[i].second.date, full[i].second.date);
        EXPECT_EQ(lazy[i].second.time, full[i].second.time);
    }
    // The root, recognised without "." and "..", in both kinds.
    for (const auto& e : listNamesOnly("C:\\*")) {
        EXPECT_NE(e.first, ".");
        EXPECT_NE(e.first, "..");
    }
    // Before the look-up a record holds the name and what the read tells.
    FindRecord r;
    r.namesOnly = true;
    FindHandle h = operations.findFirst((t.drive() + "\\*").c_str(), &r);
    ASSERT_NE(h, nullptr);
    std::map<std::string, std::pair<EntryKind, bool>> kinds;
    do {
        kinds[r.name] = {r.kind, r.complete};
    } while (operations.findNext(h, &r));
    operations.findClose(h);
    EXPECT_EQ(kinds["."].first, kindDirectory);
    EXPECT_EQ(kinds[".."].first, kindDirectory);
    for (const char* name : {"sub", "dirlink", "plain.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kinds[name].second);
    }
    if (kinds["sub"].first != kindUnknown) {
        EXPECT_EQ(kinds["sub"].first, kindDirectory);
        EXPECT_EQ(kinds["dirlink"].first, kindLink);
        EXPECT_EQ(kinds["plain.txt"].first, kindOther);
    }
}

// A directory that can be read but not searched (mode 0644) keeps its
// entries, with what the directory read tells of them. Root may search any
// directory, so the enumeration runs in a child as the user nobody.
TEST(PlatformTest, DirectoryReadableButNotSearchableListsItsEntries) {
    const struct passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody == nullptr) GTEST_SKIP() << "no user nobody to drop privileges to";
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 0;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 0;
    TempTree t;
    ASSERT_EQ(chmod(t.root().c_str(), 0755), 0);
    t.dir("locked/d");
    t.file("locked/f", 5);
    t.file("locked/.hid", 1);
    setMtime(t.path("locked/f"), 1041428731);
    ASSERT_EQ(chmod(t.path("locked").c_str(), 0644), 0);
    const std::string pattern = t.drive("locked") + "\\*";
    const std::string dir = t.drive("locked");
    const tessel_test::ChildResult child = tessel_test::runInChild([&] {
        if (geteuid() == 0 && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(77);
        for (const auto& e : listAll(pattern))
            std::fprintf(stderr, "full %s %lx %lu %u %u\n", e.first.c_str(), e.second.attributes,
                         e.second.size, e.second.date, e.second.time);
        for (const auto& e : listNamesOnly(pattern))
            std::fprintf(stderr, "lazy %s %lx %lu %u %u\n", e.first.c_str(), e.second.attributes,
                         e.second.size, e.second.date, e.second.time);
        struct Walker : FileTreeWalker {
            Walker() : FileTreeWalker(nullptr) {}
            int found(const Dirent& e) override {
                std::fprintf(stderr, "walk %s %lx %lu\n", static_cast<const char*>(e.name()),
                             e.mode(), e.size());
                return 1;
            }
        } walker;
        RegExp re = FileExp2RegExp("*");
        unsigned int depth = 0;
        walker.doWalk(dir.c_str(), re, depth);
    });
    if (child.status == 77) GTEST_SKIP() << "cannot drop privileges to the user nobody";
    ASSERT_EQ(child.status, tessel_test::returnedStatus) << child.err;
    std::map<std::string, std::vector<unsigned long>> seen;
    std::istringstream lines(child.err);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string how, name;
        unsigned long attributes = 0, size = 0, date = 0, time = 0;
        in >> how >> name >> std::hex >> attributes >> std::dec >> size >> date >> time;
        seen[how + " " + name] = {attributes, size, date, time};
    }
    const unsigned long earliest = (1 << 5) | 1;
    for (const char* how : {"full", "lazy"}) {
        SCOPED_TRACE(how);
        const std::string h = std::string(how) + " ";
        ASSERT_EQ(seen.count(h + "."), 1u) << child.err;
        EXPECT_EQ(seen[h + "."][0], 0x10u);  // the open directory itself
        // The rest: the directory bit or the archive bit, size 0, 1980.
        const std::pair<const char*, unsigned long> rest[] = {
            {"..", 0x10}, {"d", 0x10}, {"f", 0x20}, {".hid", 0x22}};
        for (const auto& e : rest) {
            SCOPED_TRACE(e.first);
            ASSERT_EQ(seen.count(h + e.first), 1u) << child.err;
            EXPECT_EQ(seen[h + e.first],
                      (std::vector<unsigned long>{e.second, 0, earliest, 0}));
        }
    }
    for (const char* name : {".", "..", "d", "f", ".hid"})
        EXPECT_EQ(seen.count(std::string("walk ") + name), 1u) << name << "\n" << child.err;
    EXPECT_EQ(seen["walk f"][0], 0x20u);
    EXPECT_EQ(seen["walk d"][0], 0x10u);
}

TEST(PlatformTest, CurrentDirectoryReadsWithDriveAndBackslashes) {
    TempTree t;
    t.dir("x/y");
    fixture::CwdGuard guard;
    ASSERT_EQ(chdir(t.root().c_str()), 0);
    char area[4096];
    unsigned long n = operations.getCurrentDirectory(sizeof area, area);
    EXPECT_EQ(std::string(area, n), t.drive());
    // Too small an area: the size needed, nothing written.
    char small[8] = "unused";
    EXPECT_GE(operations.getCurrentDirectory(sizeof small, small), sizeof small);
    EXPECT_STREQ(small, "unused");

    struct Case {
        std::string path;
        int ok;
        std::string after;
    };
    const Case cases[] = {
        {"C:", 1, t.drive()},
        {"c:x", 1, t.drive("x")},
        {"C:y", 1, t.drive("x/y")},
        {"C:\\", 1, "C:\\"},
        {t.drive("x").substr(2), 1, t.drive("x")},
        {"y", 1, t.drive("x/y")},
        {"D:", 0, t.drive("x/y")},
        {"D:\\", 0, t.drive("x/y")},
        {"C:nothere", 0, t.drive("x/y")},
        {"C:/", 1, "C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(operations.setCurrentDirectory(c.path.c_str()), c.ok);
        n = operations.getCurrentDirectory(sizeof area, area);
        EXPECT_EQ(std::string(area, n), c.after);
    }
    EXPECT_EQ(operations.changeDirectory(t.drive().c_str()), 0);
    EXPECT_EQ(operations.changeDirectory("Q:\\"), -1);
    n = operations.getCurrentDirectory(sizeof area, area);
    EXPECT_EQ(std::string(area, n), t.drive());
}

// Names: a walker that keeps the full name of every entry it is handed, in
// order, and counts the directories it searches.
class Names : public FileTreeWalker {
  public:
    Names() : FileTreeWalker(nullptr) {}
    int found(const Dirent& e) override {
        names.push_back(static_cast<const char*>(e.fullName()));
        return 1;
    }
    void searching(const CString&) const override { ++searched; }
    std::vector<std::string> names;
    mutable int searched = 0;
};

// posixName(name): the POSIX path a drive-letter name stands for here.
std::string posixName(const std::string& name) {
    std::string out = name.substr(2);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

TEST(PlatformTest, WalksGoDeeperThanPathMax) {
    TempTree t;
    fixture::CwdGuard guard;
    // 30 nested directories with names of 200 characters, each holding a
    // file: the deeper ones lie past PATH_MAX, so no path can name them
    // whole and the walk must open each from its parent.
    const int levels = 30;
    t.dir("top");
    std::vector<std::string> expected;
    std::string drive = t.drive("top");
    int fd = open(t.path("top").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int k = 0; k < levels; ++k) {
        const std::string name = std::string(197, 'd') + std::to_string(100 + k);
        const std::string file = "f" + std::to_string(k);
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0) << k;
        const int made = openat(fd, file.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(made, 0) << k;
        close(made);
        expected.push_back(drive + "\\" + name);
        expected.push_back(drive + "\\" + file);
        const int below = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        ASSERT_GE(below, 0) << k;
        fd = below;
        drive += "\\" + name;
    }
    close(fd);
    ASSERT_GT(drive.size(), static_cast<size_t>(PATH_MAX) + 1000);

    Names w;
    ASSERT_EQ(w.walk((t.drive("top") + "\\*").c_str(), 0), 1);
    EXPECT_EQ(w.searched, levels + 1);
    std::vector<std::string> found;
    int dots = 0;
    for (const std::string& n : w.names) {
        const std::string last = n.substr(n.rfind('\\') + 1);
        if (last == "." || last == "..")
            ++dots;
        else
            found.push_back(n);
    }
    EXPECT_EQ(dots, 2 * (levels + 1));
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(PlatformTest, NamesHoldingABackslashNeverLeadIntoTheirLookAlike) {
    TempTree t;
    fixture::CwdGuard guard;
    // x\y is one POSIX name beside the real x/y: a backslash is a separator
    // here, so C:\...\P\x\y names x/y. What a walk reports must name what
    // it says, never an entry of x\y under the name of x/y.
    t.dir("P/x\\y/in");
    t.file("P/x\\y/only-beside");
    t.file("P/x\\y/in/deep-beside");
    t.dir("P/x/y");
    t.file("P/x/y/only-real");
    for (const char* start : {"\\*", "\\x*", "\\x\\*"}) {
        SCOPED_TRACE(start);
        Names w;
        ASSERT_EQ(w.walk((t.drive("P") + start).c_str(), 0), 1);
        ASSERT_FALSE(w.names.empty());
        for (const std::string& n : w.names) {
            SCOPED_TRACE(n);
            struct stat st;
            EXPECT_EQ(lstat(posixName(n).c_str(), &st), 0);
            EXPECT_EQ(n.find("beside"), std::string::npos);
        }
    }
    // A listing of P lists x\y itself, by its own name.
    Directory d(t.drive("P").c_str());
    d.fill("x?y");
    ASSERT_EQ(d.size(), 1);
    EXPECT_STREQ(d[0].name(), "x\\y");
}

}  // namespace
