// SPDX-License-Identifier: MIT
// Tests of FileTreeWalker: the order of hooks, depth limits, stopping,
// links and their cycles, failures, and a walk of a few thousand files
// checked against std::filesystem.
#include <gtest/gtest.h>

#ifndef _WIN32
// The look-up tests reach the POSIX backend's seams and directory reads.
#include <dirent.h>

#include "platform/posix.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/platform.h"
#include "support/utc.h"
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

// Recorder: a walker that writes every hook call into a list, and can stop
// at a chosen name.
class Recorder : public FileTreeWalker {
  public:
    explicit Recorder(const char* dir = nullptr) : FileTreeWalker(dir) {}
    int found(const Dirent& e) override {
        events.push_back("found " + std::string(e.name()));
        fullNames[std::string(e.name())] = static_cast<const char*>(e.fullName());
        return stopAt == e.name().operator const char*() ? 0 : 1;
    }
    void searching(const CString& dir) const override {
        events.push_back("searching " + std::string(dir));
    }
    int dirFinished(const CString& dir) const override {
        events.push_back("finished " + std::string(dir));
        return 0;  // not acted upon
    }
    const CString& current() const { return dirPath; }

    mutable std::vector<std::string> events;
    std::map<std::string, std::string> fullNames;
    std::string stopAt;
};

// order(dir): the names of dir's entries as the enumeration delivers them.
std::vector<std::string> order(const std::string& dir) {
    Directory d(dir.c_str());
    d.fill("*");
    std::vector<std::string> out;
    for (int i = 0; i < d.size(); ++i)
        out.push_back(static_cast<const char*>(d[i].name()));
    return out;
}

// The tree R: a.txt, sub (b.txt), z.txt.
class WalkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.dir("R/sub");
        t.file("R/a.txt");
        t.file("R/z.txt");
        t.file("R/sub/b.txt");
        ASSERT_TRUE(fixture::enter(t.root()));
    }
    void TearDown() override { platform::operations = platform::nativeOperations; }
    std::string R() const { return t.drive("R"); }
    std::string S() const { return t.drive("R/sub"); }

    // expected(wildcardTxt, limit, stopAt): the hook calls the walk must
    // make, built from the enumeration order of R and R\sub.
    std::vector<std::string> expected(bool txtOnly, unsigned limit, const std::string& stopAt) {
        std::vector<std::string> out;
        bool stopped = false;
        auto walkDir = [&](auto& self, const std::string& dir, const std::string& posix,
                           unsigned level) -> void {
            out.push_back("searching " + dir);
            for (const std::string& name : order(dir)) {
                if (stopped) break;
                const bool txt = name.size() > 4 && name.substr(name.size() - 4) == ".txt";
                if (!txtOnly || txt) {
                    out.push_back("found " + name);
                    if (name == stopAt) stopped = true;
                }
                if (!stopped && name == "sub" && level + 1 != limit)
                    self(self, dir + "\\" + name, posix + "/" + name, level + 1);
            }
            out.push_back("finished " + dir);
        };
        walkDir(walkDir, R(), t.path("R"), 0);
        return out;
    }

    EnvGuard sep{"PATHSEP", nullptr};
    TempTree t;
    CwdGuard guard;
};

TEST_F(WalkerTest, HooksComeInEnumerationOrder) {
    Recorder w;
    EXPECT_EQ(w.walk("R\\*.txt", 0), 1);
    EXPECT_EQ(w.events, expected(true, 0, ""));
    // The directory sub is searched without being reported.
    for (const std::string& e : w.events)
        EXPECT_NE(e, "found sub");
    EXPECT_STREQ(w.queryBaseDir(), R().c_str());
    EXPECT_STREQ(w.current(), R().c_str());
    EXPECT_EQ(w.fullNames["b.txt"], S() + "\\b.txt");
    EXPECT_EQ(w.fullNames["a.txt"], R() + "\\a.txt");
}

TEST_F(WalkerTest, StarReportsEverythingAndDirectoriesNeedNoWildcard) {
    for (const char* start : {"R\\*", "R", "R/", "R\\"}) {
        SCOPED_TRACE(start);
        Recorder w;
        EXPECT_EQ(w.walk(start, 0), 1);
        EXPECT_EQ(w.events, expected(false, 0, ""));
    }
    ASSERT_TRUE(fixture::enter("R"));
    for (const char* start : {"", static_cast<const char*>(nullptr)}) {
        Recorder w;
        EXPECT_EQ(w.walk(start, 0), 1);
        EXPECT_EQ(w.events, expected(false, 0, ""));
    }
}

TEST_F(WalkerTest, DepthLimits) {
    Recorder one;
    EXPECT_EQ(one.walk("R\\*", 1), 1);
    EXPECT_EQ(one.events, expected(false, 1, ""));
    for (unsigned limit : {2u, 3u, 0u}) {
        SCOPED_TRACE(limit);
        Recorder w;
        EXPECT_EQ(w.walk("R\\*", limit), 1);
        EXPECT_EQ(w.events, expected(false, 0, ""));
    }
    // The counter is back at its value when doWalk returns.
    Recorder w;
    RegExp re = FileExp2RegExp("*");
    unsigned int counter = 3;
    EXPECT_EQ(w.doWalk(R().c_str(), re, counter), 1);
    EXPECT_EQ(counter, 3u);
    EXPECT_EQ(w.queryBaseDir().length(), 0);
}

TEST_F(WalkerTest, FoundStopsTheWholeWalk) {
    Recorder w;
    w.stopAt = "b.txt";
    EXPECT_EQ(w.walk("R\\*.txt", 0), 0);
    EXPECT_EQ(w.events, expected(true, 0, "b.txt"));
    // Both directories still finish, innermost first.
    ASSERT_GE(w.events.size(), 2u);
    EXPECT_EQ(w.events[w.events.size() - 2], "finished " + S());
    EXPECT_EQ(w.events.back(), "finished " + R());
    EXPECT_STREQ(w.current(), R().c_str());
}

TEST_F(WalkerTest, StartThatCannotBeSplitCallsNoHook) {
    Recorder w("R");
    EXPECT_EQ(w.walk("nothere\\*.c", 0), 0);
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.queryBaseDir().length(), 0);
}

// Making links needs privileges on Windows; there the system reports them.
#ifndef _WIN32
TEST_F(WalkerTest, LinksAreReportedButNeverEntered) {
    t.link("..", "R/sub/up");       // a cycle back to R
    t.link(t.path("R"), "R/self");  // another, absolute
    t.link("sub", "R/side");        // a link to a directory below
    Recorder w;
    EXPECT_EQ(w.walk("R", 0), 1);
    int searches = 0;
    for (const std::string& e : w.events)
        if (e.rfind("searching ", 0) == 0) ++searches;
    EXPECT_EQ(searches, 2);  // R and R\sub only
    for (const char* name : {"found up", "found self", "found side"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), name), 1);
    }
}
#endif

TEST_F(WalkerTest, BadWildcardStillSearchesEveryDirectory) {
    t.dir("R/sub/inner");
    Recorder w;
    EXPECT_EQ(w.walk("R\\[0-9]+2-5", 0), 1);  // a count that does not compile
    for (const std::string& e : w.events)
        EXPECT_NE(e.rfind("found", 0), 0u) << e;
    const std::string inner = t.drive("R/sub/inner");
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "searching " + inner), 1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "finished " + inner), 1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "searching " + S()), 1);
}

// A double for findFirst that cannot enumerate any directory named locked
// (as without access, which the tests cannot count on when run as root).
platform::FindHandle lockedFirst(const char* pattern, platform::FindRecord* r) {
    if (std::strstr(pattern, "locked") != nullptr) return nullptr;
    return platform::nativeOperations.findFirst(pattern, r);
}

TEST_F(WalkerTest, DirectoryThatCannotBeEnumeratedIsSkippedQuietly) {
    t.dir("R/locked/inner");
    fs::permissions(t.path("R/locked"), fs::perms::none);
    platform::operations.findFirst = lockedFirst;
    Recorder w;
    EXPECT_EQ(w.walk("R\\*.txt", 0), 1);
    const std::string locked = t.drive("R/locked");
    std::vector<std::string> around;
    for (size_t i = 0; i < w.events.size(); ++i)
        if (w.events[i] == "searching " + locked) around.push_back(w.events.at(i + 1));
    EXPECT_EQ(around, (std::vector<std::string>{"finished " + locked}));
    for (const char* name : {"found a.txt", "found b.txt", "found z.txt"})
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), name), 1) << name;
}

int nextLeft;
int failingNext(platform::FindHandle h, platform::FindRecord* r) {
    if (nextLeft-- <= 0) return 0;
    return platform::nativeOperations.findNext(h, r);
}

TEST_F(WalkerTest, ErrorInTheMiddleEndsThatDirectory) {
    nextLeft = 1;  // R delivers "." and ".." only
    platform::operations.findNext = failingNext;
    Recorder w;
    EXPECT_EQ(w.walk("R", 0), 1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"searching " + R(), "found .", "found ..",
                                                  "finished " + R()}));
}

// Seven: a walker whose found goes on with 7 rather than 1.
class Seven : public Recorder {
  public:
    int found(const Dirent& e) override { return Recorder::found(e) == 0 ? 0 : 7; }
};

TEST_F(WalkerTest, WalkReturnsExactlyOneOrZero) {
    Seven w;
    EXPECT_EQ(w.walk("R", 0), 1);
    RegExp re = FileExp2RegExp("*");
    unsigned int counter = 0;
    EXPECT_EQ(w.doWalk(R().c_str(), re, counter), 1);
    w.stopAt = "b.txt";
    EXPECT_EQ(w.walk("R", 0), 0);
    EXPECT_EQ(w.doWalk(R().c_str(), re, counter), 0);
}

// The look-up tests swap the POSIX backend's system calls.
#ifndef _WIN32

// The names fstatat is asked about during a walk, through the seam.
std::vector<std::string> lookedUp;
int countingStat(int fd, const char* name, struct stat* st, int flags) {
    lookedUp.push_back(name);
    return platform::nativePosixCalls.statAt(fd, name, st, flags);
}
// A directory read that tells nothing of any entry's type.
struct dirent* typelessRead(DIR* d) {
    struct dirent* e = platform::nativePosixCalls.readEntry(d);
    if (e != nullptr) e->d_type = DT_UNKNOWN;
    return e;
}
// One that has b.txt vanish between the read and the look-up.
int vanishingStat(int fd, const char* name, struct stat* st, int flags) {
    if (std::strcmp(name, "b.txt") == 0) {
        errno = ENOENT;
        return -1;
    }
    return platform::nativePosixCalls.statAt(fd, name, st, flags);
}

// typesKnown(dir): whether the file system's directory read gives types.
bool typesKnown(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return false;
    bool known = true;
    while (struct dirent* e = readdir(d))
        if (e->d_type == DT_UNKNOWN) known = false;
    closedir(d);
    return known;
}

class WalkerLookUpTest : public WalkerTest {
  protected:
    void SetUp() override {
        WalkerTest::SetUp();
        t.dir("R/sub/deep/deeper");
        t.file("R/sub/deep/c.dat", 4);
        t.file("R/sub/deep/deeper/d.txt", 9);
        t.file("R/other.dat");
        t.link("a.txt", "R/link.dat");
        t.link("sub", "R/sublink");
        lookedUp.clear();
    }
    void TearDown() override {
        platform::posixCalls = platform::nativePosixCalls;
        WalkerTest::TearDown();
    }
};

TEST_F(WalkerLookUpTest, SelectiveWalkLooksUpOnlyWhatItReports) {
    if (!typesKnown(t.path("R"))) GTEST_SKIP() << "this file system's directory read gives no types";
    platform::posixCalls.statAt = countingStat;
    Recorder w;
    EXPECT_EQ(w.walk("R\\*.txt", 0), 1);
    std::vector<std::string> reported;
    for (const auto& e : w.fullNames)
        reported.push_back(e.first);
    // The directories were entered (b.txt and d.txt lie below them), yet
    // only the four reported files were looked up, each once.
    EXPECT_EQ(reported, (std::vector<std::string>{"a.txt", "b.txt", "d.txt", "z.txt"}));
    std::sort(lookedUp.begin(), lookedUp.end());
    EXPECT_EQ(lookedUp, reported);

    // A listing with a wildcard looks up only what it lists.
    lookedUp.clear();
    Directory d(t.drive("R").c_str());
    EXPECT_EQ(d.fill("*.dat"), 2);
    std::sort(lookedUp.begin(), lookedUp.end());
    // link.dat is a link: the link, then its target.
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"link.dat", "link.dat", "other.dat"}));
}

TEST_F(WalkerLookUpTest, EntriesOfUnknownTypeAreLookedUpToFindDirectories) {
    Recorder plain;
    EXPECT_EQ(plain.walk("R\\*.txt", 0), 1);
    platform::posixCalls.readEntry = typelessRead;
    platform::posixCalls.statAt = countingStat;
    Recorder w;
    EXPECT_EQ(w.walk("R\\*.txt", 0), 1);
    EXPECT_EQ(w.events, plain.events);
    for (const char* name : {"sub", "deep", "c.dat", "other.dat", "sublink"})
        EXPECT_NE(std::count(lookedUp.begin(), lookedUp.end(), name), 0) << name;
}

TEST_F(WalkerLookUpTest, EntryThatVanishesBeforeItsLookUpIsSkipped) {
    platform::posixCalls.statAt = vanishingStat;
    Recorder w;
    EXPECT_EQ(w.walk("R\\*.txt", 0), 1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "found b.txt"), 0);
    for (const char* name : {"found a.txt", "found d.txt", "found z.txt"})
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), name), 1) << name;
    Directory d(S().c_str());
    d.fill("*");
    std::vector<std::string> names;
    for (int i = 0; i < d.size(); ++i)
        names.push_back(static_cast<const char*>(d[i].name()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "b.txt"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "deep"), 1);
}

#endif  // _WIN32

TEST_F(WalkerTest, SlashSeparatorInFullNames) {
    EnvGuard slash("PATHSEP", "/");
    Recorder w;
    EXPECT_EQ(w.walk("R\\sub\\b*", 0), 1);
    EXPECT_EQ(w.fullNames["b.txt"], t.slashed("R/sub/b.txt"));
}

// What happens to the directory "filler" during a walk, and when.
enum class Change { removed, madeFile, madeLink };
enum class When { atItsRead, inItsReport };
Change change;
std::string changedPath;
std::string linkTarget;

void applyChange() {
    std::error_code ec;
    fs::remove_all(changedPath, ec);
    if (change == Change::madeFile) std::ofstream(changedPath) << "now a file";
    if (change == Change::madeLink) fs::create_directory_symlink(linkTarget, changedPath, ec);
}

// A findNext that changes filler right after the parent's read delivered it.
int changingNext(platform::FindHandle h, platform::FindRecord* r) {
    const int more = platform::nativeOperations.findNext(h, r);
    if (more != 0 && std::strcmp(r->name, "filler") == 0) applyChange();
    return more;
}

// ChangingRecorder: changes filler while found reports it.
class ChangingRecorder : public Recorder {
  public:
    int found(const Dirent& e) override {
        const int go = Recorder::found(e);
        if (e.name() == "filler") applyChange();
        return go;
    }
};

TEST_F(WalkerTest, DirectoryGoneBeforeItsTurnIsNotEnteredAndGetsNoHooks) {
    struct Case {
        const char* wildcard;
        When when;
        Change change;
    };
    std::vector<Case> cases;
    for (const char* wildcard : {"*.txt", "fil*", "*"})
        for (When when : {When::atItsRead, When::inItsReport})
            for (Change c : {Change::removed, Change::madeFile, Change::madeLink})
                cases.push_back({wildcard, when, c});
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.change == Change::madeLink) continue;  // links need privileges there
#endif
        if (c.when == When::inItsReport && std::strcmp(c.wildcard, "*.txt") == 0) continue;
        SCOPED_TRACE(std::string(c.wildcard) + (c.when == When::atItsRead ? " at read" : " in report") +
                     " change " + std::to_string(static_cast<int>(c.change)));
        t.dir("R/filler/inner");
        t.file("R/filler/inner.txt");
        change = c.change;
        changedPath = t.path("R/filler");
        linkTarget = t.path("R/sub");
        if (c.when == When::atItsRead) platform::operations.findNext = changingNext;
        ChangingRecorder changing;
        Recorder plain;
        Recorder& w = c.when == When::atItsRead ? plain : changing;
        EXPECT_EQ(w.walk((R() + "\\" + c.wildcard).c_str(), 0), 1);
        platform::operations = platform::nativeOperations;
        const std::string filler = t.drive("R/filler");
        for (const std::string& e : w.events) {
            EXPECT_EQ(e.find(filler), std::string::npos) << e;
            EXPECT_NE(e, "found inner.txt");
        }
        // The rest of the walk is whole; b.txt once (a link to sub is not
        // entered either).
        if (std::strcmp(c.wildcard, "fil*") != 0) {
            for (const char* name : {"found a.txt", "found b.txt", "found z.txt"})
                EXPECT_EQ(std::count(w.events.begin(), w.events.end(), name), 1) << name;
        }
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "searching " + S()), 1);
        std::error_code ec;
        fs::remove_all(changedPath, ec);
    }
}

// mergePath(dir, "*") is what both a listing and a walk enumerate, for
// every PATHSEP: they must report the same names.
TEST_F(WalkerTest, WalkAndListingAgreeForEverySeparator) {
    t.file("R/a.h");
    for (const char* sep : {"\\", "/", "/x", "\\x", "//", "\\\\"}) {
        SCOPED_TRACE(std::string("PATHSEP=") + sep);
        Directory d(R().c_str());
        EnvGuard env("PATHSEP", sep);
        d.fill("*.h");
        std::vector<std::string> listed;
        for (int i = 0; i < d.size(); ++i)
            listed.push_back(static_cast<const char*>(d[i].fullName()));
        Recorder w;
        RegExp re = FileExp2RegExp("*.h");
        unsigned int counter = 1;
        EXPECT_EQ(w.doWalk(nativePathName(R().c_str()), re, counter), 1);
        std::vector<std::string> walked;
        for (const auto& e : w.fullNames)
            walked.push_back(e.second);
        EXPECT_EQ(walked, listed);
    }
}

// ParentChanger: changes R's stamp and takes its write permissions while
// sub is reported, before sub is searched; records what sub's ".." says.
class ParentChanger : public Recorder {
  public:
    ParentChanger(const TempTree& tree) : t(tree) {}
    int found(const Dirent& e) override {
        if (e.name() == "sub") {
            EXPECT_TRUE(t.stamp("R", 981173106));  // 2001-02-03 04:05:06 UTC
            t.readOnly("R");
        }
        if (e.name() == ".." && e.dirName() == t.drive("R/sub").c_str()) {
            upDate = static_cast<short>(e.date());
            upTime = static_cast<long>(e.time());
            upReadOnly = e.isReadOnly();
        }
        return Recorder::found(e);
    }
    const TempTree& t;
    short upDate = 0;
    long upTime = -1;
    int upReadOnly = -1;
};

TEST_F(WalkerTest, DotDotShowsTheParentAsItIsWhenReported) {
    ParentChanger w(t);
    EXPECT_EQ(w.walk("R", 0), 1);
    EXPECT_EQ(w.upDate, static_cast<short>(Date(3, 2, 2001)));
    EXPECT_EQ(w.upTime, 4 * 3600L + 5 * 60 + 6);
#ifndef _WIN32
    // Windows keeps a directory's read-only attribute apart from its
    // permissions, which are what was taken away.
    EXPECT_EQ(w.upReadOnly, 1);
#endif
}

// Counter: collects every entry below the start with its size and stamp.
struct Seen {
    unsigned long size;
    long date;
    long time;
    bool directory;
};
class Collector : public FileTreeWalker {
  public:
    Collector() : FileTreeWalker(nullptr) {}
    int found(const Dirent& e) override {
        if (e.name() == "." || e.name() == "..") return 1;
        Seen s{e.size(), static_cast<short>(e.date()), static_cast<long>(e.time()),
               e.isDirectory() != 0};
        seen[static_cast<const char*>(e.fullName())] = s;
        return 1;
    }
    std::map<std::string, Seen> seen;
};

TEST(WalkerLargeTreeTest, FindsWhatTheStandardLibraryFinds) {
    EnvGuard sep("PATHSEP", nullptr);
    TempTree t;
    // 3000 files over three levels of directories, with varied sizes and
    // stamps between 1985 and 2050.
    int made = 0;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            const std::string dir = "d" + std::to_string(a) + "/e" + std::to_string(b);
            t.dir(dir);
            for (int f = 0; f < 30; ++f, ++made) {
                const std::string name = dir + "/f" + std::to_string(f) + ".dat";
                t.file(name, static_cast<size_t>((made * 37) % 500));
                ASSERT_TRUE(t.stamp(name, 473385600 + static_cast<long long>(made) * 700001));
            }
        }
    }
    Collector w;
    ASSERT_EQ(w.walk(t.drive().c_str(), 0), 1);

    size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(t.root())) {
        ++count;
        const std::string name = fixture::drivePath(e.path().string());
        SCOPED_TRACE(name);
        auto it = w.seen.find(name);
        ASSERT_NE(it, w.seen.end());
        EXPECT_EQ(it->second.directory, e.is_directory());
        if (e.is_directory()) continue;
        // Size and stamp as the platform's own look-up gives them (the
        // standard library of a 32-bit runtime built with 32-bit times
        // cannot look at the files dated after 2038); the stamp in UTC with
        // even seconds.
        unsigned long long size = 0;
        long long posix = 0;
        ASSERT_TRUE(tessel_test::fileFacts(e.path().string(), size, posix));
        EXPECT_EQ(it->second.size, size);
        const tessel_test::UtcFields utc = tessel_test::utcFields(posix);
        EXPECT_EQ(it->second.date,
                  static_cast<short>(Date(static_cast<short>(utc.day),
                                          static_cast<short>(utc.month),
                                          static_cast<short>(utc.year))));
        EXPECT_EQ(it->second.time, utc.hour * 3600L + utc.minute * 60 + utc.second / 2 * 2);
    }
    EXPECT_EQ(count, 3000u + 100u + 10u);
    EXPECT_EQ(w.seen.size(), count);
}

}  // namespace
