// SPDX-License-Identifier: MIT
// Tests of the walker's read-ahead: every hook call and result the same as the walk without it, on worker threads that stay bounded and end with the walk.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix.h"
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "files/readahead.h"
#include "platform/platform.h"
#include "support/child.h"
#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/time.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using fixture::EnvGuard;
using fixture::TempTree;
namespace fs = std::filesystem;

// Tree: a fixture tree made in a directory "top" of a temporary one, so
// that the ".." a walk of top reports is the fixture's own, which nothing
// else changes during the test (the temporary directory's is shared).
class Tree {
  public:
    Tree() { base.dir("top"); }
    void dir(const std::string& rel) const { base.dir("top/" + rel); }
    void file(const std::string& rel, size_t size = 0) const { base.file("top/" + rel, size); }
    void link(const std::string& target, const std::string& rel) const {
        base.link(target, "top/" + rel);
    }
    std::string path(const std::string& rel) const { return base.path("top/" + rel); }
    std::string drive() const { return base.drive("top"); }
    std::string drive(const std::string& rel) const { return base.drive("top/" + rel); }

    TempTree base;
};

// Transcript: a walker that writes down every hook call with everything it
// is handed (an entry's full name, size, attribute word and stamp) and
// what it returns; found returns 0 after stopAfter entries when set.
class Transcript : public FileTreeWalker {
  public:
    Transcript() : FileTreeWalker(nullptr) {}
    int found(const Dirent& e) override {
        ++seen;
        const int go = stopAfter != 0 && seen >= stopAfter ? 0 : 1;
        char line[96];
        std::snprintf(line, sizeof line, " %lu %llu %lx %d %ld -> %d", e.size(), e.fullSize(),
                      e.mode(),
                      static_cast<int>(static_cast<short>(e.date())),
                      static_cast<long>(e.time()), go);
        calls.push_back("found " + std::string(e.fullName()) + line);
        if (std::this_thread::get_id() != caller) offThread = true;
        return go;
    }
    void searching(const CString& dir) const override {
        calls.push_back("searching " + std::string(dir));
        if (std::this_thread::get_id() != caller) offThread = true;
    }
    int dirFinished(const CString& dir) const override {
        calls.push_back("finished " + std::string(dir));
        if (std::this_thread::get_id() != caller) offThread = true;
        return 1;
    }

    mutable std::vector<std::string> calls;
    mutable bool offThread = false;
    std::thread::id caller = std::this_thread::get_id();
    unsigned long stopAfter = 0;
    unsigned long seen = 0;
};

// How a walk is run: a start path and depth for walk, or doWalk with an
// expression of the caller's.
struct WalkRun {
    std::string start;  // below the tree's root
    unsigned int depth;
    unsigned long stopAfter;
    bool byDoWalk;
};

struct Outcome {
    std::vector<std::string> calls;
    int result;
    std::string base;
    int counterAfter;
    bool offThread;
};

Outcome walkWith(const Tree& t, const WalkRun& run, int workers, unsigned long cap) {
    Transcript w;
    w.setReadAhead(workers);
    if (cap != 0) w.setReadAheadLimit(cap);
    w.stopAfter = run.stopAfter;
    Outcome out;
    out.counterAfter = -1;
    if (run.byDoWalk) {
        RegExp re = FileExp2RegExp(run.start.c_str());
        unsigned int counter = run.depth;
        out.result = w.doWalk(t.drive().c_str(), re, counter);
        out.counterAfter = static_cast<int>(counter);
    } else {
        out.result = w.walk((t.drive() + "\\" + run.start).c_str(), run.depth);
    }
    out.calls = w.calls;
    out.base = w.queryBaseDir();
    out.offThread = w.offThread;
    return out;
}

// The read-ahead settings the differential runs: workers and cap (0: the
// default cap).
struct Setting {
    int workers;
    unsigned long cap;
};
const Setting settings[] = {{1, 1}, {1, 1 << 20}, {2, 1}, {2, 1 << 20}, {8, 1}, {8, 1 << 20},
                            {2, 0},  {8, 7}};

// differential(t, runs): each run with read-ahead in every setting makes
// exactly the hook calls and results of the run without it.
void differential(const Tree& t, const std::vector<WalkRun>& runs) {
    for (const WalkRun& run : runs) {
        const Outcome plain = walkWith(t, run, 0, 0);
        ASSERT_FALSE(plain.calls.empty()) << run.start;
        for (const Setting& s : settings) {
            SCOPED_TRACE(run.start + " depth " + std::to_string(run.depth) + " stop after " +
                         std::to_string(run.stopAfter) + (run.byDoWalk ? " doWalk" : " walk") +
                         ", workers " + std::to_string(s.workers) + " cap " +
                         std::to_string(s.cap));
            const Outcome ahead = walkWith(t, run, s.workers, s.cap);
            EXPECT_EQ(ahead.result, plain.result);
            EXPECT_EQ(ahead.base, plain.base);
            EXPECT_EQ(ahead.counterAfter, plain.counterAfter);
            EXPECT_FALSE(ahead.offThread);
            ASSERT_EQ(ahead.calls.size(), plain.calls.size());
            for (size_t i = 0; i < plain.calls.size(); ++i)
                ASSERT_EQ(ahead.calls[i], plain.calls[i]) << "call " << i;
        }
    }
}

// Runs over every wildcard kind (every name, a tail tested directly, an
// expression), depth limits and stops.
std::vector<WalkRun> standardRuns(unsigned long total) {
    std::vector<WalkRun> runs;
    for (const char* w : {"*", "*.h", "[a-m]*x*", "*.H"})
        runs.push_back({w, 0, 0, false});
    for (unsigned int depth : {1u, 2u, 3u})
        runs.push_back({"*", depth, 0, false});
    for (unsigned long k : {1ul, 3ul, total / 3, total - 1})
        runs.push_back({"*", 0, k, false});
    runs.push_back({"*.h", 0, 5, false});
    runs.push_back({"[a-m]*", 0, 0, true});
    runs.push_back({"*", 2, 0, true});
    return runs;
}

class ReadAheadTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::operations = platform::nativeOperations; }
    EnvGuard sep{"PATHSEP", nullptr};
};

TEST_F(ReadAheadTest, DeepTreeWalksAlike) {
    Tree t;
    std::string dir = "d";
    for (int level = 0; level < 40; ++level) {
        t.dir(dir);
        t.file(dir + "/f" + std::to_string(level) + ".h", static_cast<size_t>(level));
        t.file(dir + "/mix" + std::to_string(level) + ".c", 3);
        if (level % 5 == 0) t.dir(dir + "/side" + std::to_string(level));
        dir += "/d";
    }
    differential(t, standardRuns(130));
}

TEST_F(ReadAheadTest, WideTreeWalksAlike) {
    Tree t;
    t.dir("flat");
    for (int i = 0; i < 1500; ++i)
        t.file("flat/" + std::string(i % 3 == 0 ? "a" : "n") + std::to_string(i) + ".h",
               static_cast<size_t>(i % 17));
    for (int d = 0; d < 40; ++d) {
        const std::string sub = "flat/sub" + std::to_string(d);
        t.dir(sub + "/inner");
        for (int f = 0; f < 12; ++f)
            t.file(sub + "/x" + std::to_string(f) + (f % 2 != 0 ? ".h" : ".c"));
        t.file(sub + "/inner/deep.h");
    }
    differential(t, standardRuns(2150));
}

#ifndef _WIN32
TEST_F(ReadAheadTest, LinksAndLinkCyclesWalkAlike) {
    Tree t;
    t.dir("r/a/b/c");
    t.file("r/a/one.h", 1);
    t.file("r/a/b/two.h", 2);
    t.file("r/a/b/c/three.h", 3);
    t.link("..", "r/a/b/up");                   // a cycle
    t.link(t.path("r"), "r/a/b/c/top");         // another, absolute
    t.link("b", "r/a/blink");                   // a link to a directory below
    t.link("one.h", "r/a/flink.h");             // a link to a file
    t.link("nowhere", "r/a/dangling.h");        // a link to nothing
    t.file("r/a/big.h");
    fs::resize_file(t.path("r/a/big.h"), 5ull << 30);  // past 4 GiB: fullSize carried ahead
    differential(t, standardRuns(20));
}

// A directory read that tells no entry's type: every entry is looked up to
// find the directories, by the workers as by the plain walk.
struct dirent* typelessRead(DIR* d) {
    struct dirent* e = platform::nativePosixCalls.readEntry(d);
    if (e != nullptr) e->d_type = DT_UNKNOWN;
    return e;
}
#endif

// Directories that cannot be read or searched, walked by a user without
// root's rights: root may read anything, so the comparison runs in a child
// that drops to the user nobody. The child writes the first difference.
TEST_F(ReadAheadTest, UnreadableDirectoriesWalkAlike) {
#ifdef _WIN32
    GTEST_SKIP() << "directory permissions are not POSIX modes here";
#else
    const struct passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody == nullptr) GTEST_SKIP() << "no user nobody to drop privileges to";
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 0;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 0;
    Tree t;
    ASSERT_EQ(chmod(t.base.root().c_str(), 0755), 0);
    ASSERT_EQ(chmod(t.path("").c_str(), 0755), 0);
    for (const char* d : {"open/a", "closed/x", "listonly/y", "open/b/closed2"})
        t.dir(d);
    for (const char* f : {"open/a/1.h", "closed/2.h", "closed/x/3.h", "listonly/4.h",
                          "listonly/y/5.h", "open/b/closed2/6.h", "open/7.h"})
        t.file(f, 4);
    ASSERT_EQ(chmod(t.path("closed").c_str(), 0), 0);
    ASSERT_EQ(chmod(t.path("open/b/closed2").c_str(), 0), 0);
    ASSERT_EQ(chmod(t.path("listonly").c_str(), 0644), 0);
    const tessel_test::ChildResult child = tessel_test::runInChild([&] {
        if (geteuid() == 0 && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(77);
        for (const WalkRun& run : standardRuns(16)) {
            const Outcome plain = walkWith(t, run, 0, 0);
            for (const Setting& s : settings) {
                const Outcome ahead = walkWith(t, run, s.workers, s.cap);
                if (ahead.calls != plain.calls || ahead.result != plain.result) {
                    std::fprintf(stderr, "differs: %s with %d workers, cap %lu\n",
                                 run.start.c_str(), s.workers, s.cap);
                    _exit(1);
                }
            }
            // The locked directories are searched, and finish at once.
            int searched = 0;
            for (const std::string& c : plain.calls)
                if (c.find("closed") != std::string::npos && c.rfind("searching", 0) == 0)
                    ++searched;
            if (run.depth == 0 && run.stopAfter == 0 && searched != 2) {
                std::fprintf(stderr, "searched %d locked directories\n", searched);
                _exit(1);
            }
        }
        _exit(0);
    });
    for (const fs::path p : {t.path("closed"), t.path("open/b/closed2"), t.path("listonly")})
        fs::permissions(p, fs::perms::owner_all);
    if (child.status == 77) GTEST_SKIP() << "could not drop privileges";
    EXPECT_EQ(child.status, 0) << child.err;
#endif
}

#ifndef _WIN32
TEST_F(ReadAheadTest, EntriesOfUnknownTypeWalkAlike) {
    Tree t;
    t.dir("u/v/w");
    t.file("u/a.h");
    t.file("u/v/b.h");
    t.file("u/v/w/c.c");
    t.link("v", "u/vlink");
    platform::posixCalls.readEntry = typelessRead;
    differential(t, standardRuns(12));
    platform::posixCalls = platform::nativePosixCalls;
}
#endif

// Read-ahead needs a one-character PATHSEP; with another the walk runs
// without it and gives what the plain walk gives.
TEST_F(ReadAheadTest, OtherSeparatorsWalkAlike) {
    Tree t;
    t.dir("s/t");
    t.file("s/a.h");
    t.file("s/t/b.h");
    for (const char* sep : {"/", "//", "/x"}) {
        SCOPED_TRACE(sep);
        EnvGuard env("PATHSEP", sep);
        differential(t, {{"*", 0, 0, true}, {"*.h", 0, 0, true}});
    }
}

// Entries read from the platform and not yet handed to found: never more
// than the cap, one chunk for each directory on the walk's path (two deep
// here), and the one record each directory being read has read and not yet
// prepared (one per worker, and those on the walk's own path).
std::atomic<long> readCount{0};
platform::FindHandle countingFirst(const char* pattern, platform::FindRecord* r) {
    platform::FindHandle h = platform::nativeOperations.findFirst(pattern, r);
    if (h != nullptr) ++readCount;
    return h;
}
int countingNext(platform::FindHandle h, platform::FindRecord* r) {
    const int more = platform::nativeOperations.findNext(h, r);
    if (more != 0) ++readCount;
    return more;
}

class Bounded : public FileTreeWalker {
  public:
    Bounded() : FileTreeWalker(nullptr) {}
    int found(const Dirent&) override {
        ++reported;
        worst = std::max(worst, readCount.load() - reported);
        if (reported % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        return 1;
    }
    long reported = 0;
    long worst = 0;
};

TEST_F(ReadAheadTest, EntriesHeldAheadStayUnderTheCap) {
    Tree t;
    for (int d = 0; d < 30; ++d) {
        t.dir("b/d" + std::to_string(d));
        for (int f = 0; f < 60; ++f)
            t.file("b/d" + std::to_string(d) + "/f" + std::to_string(f));
    }
    platform::operations.findFirst = countingFirst;
    platform::operations.findNext = countingNext;
    for (int workers : {1, 2, 8}) {
        for (unsigned long cap : {1ul, 100ul, 1000ul}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, cap " + std::to_string(cap));
            readCount = 0;
            Bounded w;
            w.setReadAhead(workers);
            w.setReadAheadLimit(cap);
            EXPECT_EQ(w.walk(t.drive("b").c_str(), 0), 1);
            EXPECT_EQ(w.reported, readCount.load());
            const long chunk = static_cast<long>(
                std::min<unsigned long>(cap, detail::ReadAhead::chunkLimit));
            EXPECT_LE(w.worst, static_cast<long>(cap) + 2 * chunk + workers + 2);
        }
    }
}

// The workers really read: with the walk held up at its first entry, they
// open directories on threads of their own; and none outlives the walk.
std::mutex threadsMutex;
std::set<std::thread::id> openers;
platform::FindHandle recordingFirst(const char* pattern, platform::FindRecord* r) {
    {
        std::lock_guard<std::mutex> lock(threadsMutex);
        openers.insert(std::this_thread::get_id());
    }
    return platform::nativeOperations.findFirst(pattern, r);
}

// workerOpened(): whether a thread other than the test's opened a directory.
bool workerOpened(std::thread::id caller) {
    std::lock_guard<std::mutex> lock(threadsMutex);
    return openers.size() > openers.count(caller);
}

// SlowStart: holds the walk at its first entry until a thread other than
// the walk's has opened a directory (or 10 s have passed).
class SlowStart : public FileTreeWalker {
  public:
    SlowStart() : FileTreeWalker(nullptr) {}
    int found(const Dirent&) override {
        if (++count == 1) {
            for (int waited = 0; waited < 1000 && !workerOpened(caller); ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return stopAt != 0 && count >= stopAt ? 0 : 1;
    }
    std::thread::id caller = std::this_thread::get_id();
    long count = 0;
    long stopAt = 0;
};

#ifndef _WIN32
int threadsOfThisProcess() {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/task")) {
        (void)e;
        ++n;
    }
    return n;
}

// threadsSettledTo(expected): the process's thread count once it is back to
// expected, or after two seconds. A joined thread has finished its work, but
// the system may list it a moment longer while it is torn down (under
// qemu-user, noticeably longer); a thread that outlived the walk stays.
int threadsSettledTo(int expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int n = threadsOfThisProcess();
    while (n != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        n = threadsOfThisProcess();
    }
    return n;
}
#endif

TEST_F(ReadAheadTest, WorkersReadAheadAndEndWithTheWalk) {
    Tree t;
    for (int d = 0; d < 20; ++d) {
        t.dir("w/d" + std::to_string(d) + "/e");
        t.file("w/d" + std::to_string(d) + "/e/f.h");
    }
    platform::operations.findFirst = recordingFirst;
#ifndef _WIN32
    // A first walk, so that threads a sanitizer starts with the first
    // worker are there before counting.
    {
        FileTreeWalker warm(nullptr);
        warm.setReadAhead(1);
        warm.walk(t.drive("w\\d0").c_str(), 0);
    }
    const int before = threadsOfThisProcess();
#endif
    for (long stopAt : {0L, 5L}) {
        SCOPED_TRACE(stopAt);
        openers.clear();
        SlowStart w;
        w.setReadAhead(2);
        w.stopAt = stopAt;
        EXPECT_EQ(w.walk(t.drive("w").c_str(), 0), stopAt == 0 ? 1 : 0);
        EXPECT_TRUE(workerOpened(w.caller));
#ifndef _WIN32
        EXPECT_EQ(threadsSettledTo(before), before);
#endif
    }
}

// A hook that throws leaves through walk with every worker joined.
class Thrower : public FileTreeWalker {
  public:
    Thrower() : FileTreeWalker(nullptr) {}
    int found(const Dirent& e) override {
        if (e.name() == "f.h") throw std::runtime_error("stop here");
        return 1;
    }
};

TEST_F(ReadAheadTest, HookThatThrowsLeavesNoThreadBehind) {
    Tree t;
    for (int d = 0; d < 20; ++d) {
        t.dir("w/d" + std::to_string(d) + "/e");
        t.file("w/d" + std::to_string(d) + "/e/f.h");
    }
#ifndef _WIN32
    {
        FileTreeWalker warm(nullptr);  // threads a sanitizer adds come now
        warm.setReadAhead(1);
        warm.walk(t.drive("w\\d0").c_str(), 0);
    }
    const int before = threadsOfThisProcess();
#endif
    for (int workers : {1, 8}) {
        SCOPED_TRACE(workers);
        Thrower w;
        w.setReadAhead(workers);
        EXPECT_THROW(w.walk(t.drive("w").c_str(), 0), std::runtime_error);
#ifndef _WIN32
        EXPECT_EQ(threadsSettledTo(before), before);
#endif
    }
}

TEST_F(ReadAheadTest, SettingsAreClampedAndDocumentedDefaultsHold) {
    Transcript w;
    EXPECT_EQ(w.queryReadAhead(), 0);
    EXPECT_EQ(w.queryReadAheadLimit(), FileTreeWalker::defaultReadAheadLimit);
    struct Case {
        int set;
        int got;
    };
    for (const Case& c : {Case{3, 3}, Case{-2, 0}, Case{0, 0}, Case{1000, 64}, Case{64, 64}}) {
        SCOPED_TRACE(c.set);
        w.setReadAhead(c.set);
        EXPECT_EQ(w.queryReadAhead(), c.got);
    }
    w.setReadAheadLimit(0);
    EXPECT_EQ(w.queryReadAheadLimit(), 1ul);
    w.setReadAheadLimit(12345);
    EXPECT_EQ(w.queryReadAheadLimit(), 12345ul);
}

}  // namespace
