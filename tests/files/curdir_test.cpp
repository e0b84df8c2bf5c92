// SPDX-License-Identifier: MIT
// Tests of the current drive and directory: queryCurrentDisk,
// queryCurrentDir, changeDir and isDir, on a fixture tree; and of every
// operation that enters a directory for a moment always coming back.
#include <gtest/gtest.h>

#ifndef _WIN32
// The tests of visits that must come back use POSIX names, modes and users.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/child.h"
#include "fixture.h"
#include "platform/curdir.h"
#include "platform/platform.h"
#include "tessel/dir.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using fixture::CwdGuard;
using fixture::EnvGuard;
using fixture::TempTree;
namespace fs = std::filesystem;

class CurDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.dir("work/src");
        t.file("work/a.txt");
        ASSERT_TRUE(fixture::enter(t.path("work")));
    }
    void TearDown() override {
        platform::operations = platform::nativeOperations;
        platform::curdirOperations = platform::nativeCurdirOperations;
    }
    std::string cwd() const { return fs::current_path().string(); }

    EnvGuard sep{"PATHSEP", nullptr};
    TempTree t;
    CwdGuard guard;  // goes before the tree is removed
};

TEST_F(CurDirTest, QueriesGiveTheFullNativePath) {
    const char letter = t.letter();
    EXPECT_EQ(queryCurrentDisk(), letter);
    EXPECT_STREQ(queryCurrentDir(0), t.drive("work").c_str());
    EXPECT_STREQ(queryCurrentDir(static_cast<char>(std::tolower(letter))), t.drive("work").c_str());
    EXPECT_STREQ(queryCurrentDir(letter), t.drive("work").c_str());
    {
        EnvGuard slash("PATHSEP", "/");
        EXPECT_STREQ(queryCurrentDir(0), t.slashed("work").c_str());
    }
    const char missing = fixture::missingDrive();
    for (char drive : {missing, static_cast<char>(std::tolower(missing)), '1', ':', '\\'}) {
        SCOPED_TRACE(std::string(1, drive));
        EXPECT_EQ(queryCurrentDir(drive).length(), 0);
        EXPECT_EQ(cwd(), t.path("work"));
    }
    ASSERT_TRUE(fixture::enter(t.platformRoot()));
    EXPECT_STREQ(queryCurrentDir(0), t.driveRoot().c_str());
}

// A recording double for the runtime's chdir: it refuses every path.
std::vector<std::string> changes;
int recordChange(const char* path) {
    changes.push_back(path);
    return -1;
}

TEST_F(CurDirTest, ChangeDirBuildsTheDesignatorAndDropsOneSeparator) {
    struct Case {
        std::string path;
        std::string passed;
    };
    // A path without a drive takes the current one, the tree's.
    const std::string d = t.designator();
    const Case cases[] = {
        {"C:\\TMP\\", "C:\\TMP"},
        {"\\", d + "\\"},
        {"sub", d + "sub"},
        {"C:", "C:"},
        {"", d},
        {"C:\\", "C:\\"},
        {"sub\\\\", d + "sub\\"},
        {"d:x/", "d:x/"},
        {"C:\\a\\b", "C:\\a\\b"},
    };
    platform::operations.changeDirectory = recordChange;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        changes.clear();
        EXPECT_EQ(changeDir(c.path.c_str()), 0);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], c.passed);
    }
    // Without a readable current drive the designator stays " :".
    platform::operations.getCurrentDirectory = [](unsigned long, char*) { return 0ul; };
    EXPECT_EQ(queryCurrentDisk(), ' ');
    changes.clear();
    EXPECT_EQ(changeDir("sub"), 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], " :sub");
}

TEST_F(CurDirTest, ChangeDirEntersForGood) {
    EXPECT_EQ(changeDir("src\\"), 1);
    EXPECT_EQ(cwd(), t.path("work/src"));
    EXPECT_EQ(changeDir(t.drive("work").c_str()), 1);
    EXPECT_EQ(cwd(), t.path("work"));
    EXPECT_EQ(changeDir("nothere"), 0);
    EXPECT_EQ(changeDir("a.txt"), 0);
    EXPECT_EQ(changeDir((std::string(1, fixture::missingDrive()) + ":\\").c_str()), 0);
    EXPECT_EQ(cwd(), t.path("work"));
}

TEST_F(CurDirTest, IsDirRestoresTheCurrentDirectory) {
    struct Case {
        std::string path;
        int result;
        std::string full;
    };
    const std::string untouched = "untouched";
    const Case cases[] = {
        {"..", 1, t.drive()},
        {"src", 1, t.drive("work\\src")},
        {"src\\", 1, t.drive("work\\src")},
        {t.designator() + "src/", 1, t.drive("work\\src")},
        {".", 1, t.drive("work")},
        {t.driveRoot(), 1, t.driveRoot()},
        {"\\", 1, t.driveRoot()},
        {t.drive("work\\src\\..\\src"), 1, t.drive("work\\src")},
        {"a.txt", 0, untouched},
        {"nothere", 0, untouched},
        {std::string(1, fixture::missingDrive()) + ":\\", 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CString full = untouched.c_str();
        EXPECT_EQ(isDir(c.path.c_str(), full), c.result);
        EXPECT_STREQ(full, c.full.c_str());
        EXPECT_EQ(cwd(), t.path("work"));
    }
    // The output may be the path itself.
    CString both = "src";
    EXPECT_EQ(isDir(both, both), 1);
    EXPECT_STREQ(both, t.drive("work\\src").c_str());
}

TEST_F(CurDirTest, CaseOfADirectoryNameFollowsThePlatform) {
    // Windows enters a directory whatever the case of its name and reports
    // the name as typed; POSIX names are exact.
    CString full = "untouched";
#ifdef _WIN32
    EXPECT_EQ(isDir("SRC", full), 1);
    EXPECT_STREQ(full, t.drive("work\\SRC").c_str());
    EXPECT_EQ(changeDir("Src"), 1);
    EXPECT_STREQ(queryCurrentDir(0), t.drive("work\\Src").c_str());
#else
    EXPECT_EQ(isDir("SRC", full), 0);
    EXPECT_STREQ(full, "untouched");
    EXPECT_EQ(changeDir("Src"), 0);
    EXPECT_STREQ(queryCurrentDir(0), t.drive("work").c_str());
#endif
}

TEST_F(CurDirTest, DirectoriesTooLongForTheAreaAreFailures) {
    // Build a path of more than 255 characters below the fixture.
    std::string rel = "work";
    while (t.drive(rel).size() <= 300)
        rel += "/" + std::string(40, 'd');
    t.dir(rel);
    t.file(rel + "/marker");
    const std::string deep = t.path(rel);
    const std::string deepDrive = t.drive(rel);

    // From a short directory: entering works (on POSIX; Windows refuses a
    // path this long), but the name cannot be read back, so isDir fails
    // and nothing changes.
    CString full = "untouched";
    EXPECT_EQ(isDir(deepDrive.c_str(), full), 0);
    EXPECT_STREQ(full, "untouched");
    EXPECT_EQ(cwd(), t.path("work"));

    // From inside it: no current drive, no current directory, and isDir
    // refuses rather than leave the process elsewhere.
#ifdef _WIN32
    if (!fixture::enter(deep)) GTEST_SKIP() << "Windows enters no path over 260 characters";
#endif
    ASSERT_TRUE(fixture::enter(deep));
    EXPECT_EQ(queryCurrentDisk(), ' ');
    EXPECT_EQ(queryCurrentDir(0).length(), 0);
    EXPECT_EQ(queryCurrentDir('C').length(), 0);
    EXPECT_EQ(isDir(t.drive("work").c_str(), full), 0);
    EXPECT_STREQ(full, "untouched");
    // Still inside: the marker is found by its bare name (the standard
    // library cannot read a current directory this long on Windows).
    EXPECT_TRUE(fs::exists("marker"));
}

// ---- Every visit comes back -----------------------------------------------

// Probe: a Directory whose resolved path the test can read.
class Probe : public Directory {
  public:
    explicit Probe(const char* name) : Directory(name) {}
    const CString& path() const { return dirPath; }
};

// Outcome: what one operation gave: ok for a success (a result of 1, a name
// that is not empty), and its outputs as one text.
struct Outcome {
    int ok;
    std::string text;
};

Outcome named(const CString& s) {
    return {s.length() > 0 ? 1 : 0, static_cast<const char*>(s)};
}

// Visit: an operation that enters a directory for a moment, run on the name
// of a subdirectory of the current directory.
struct Visit {
    const char* name;
    Outcome (*run)(const char* sub);
};

const Visit visits[] = {
    {"queryCurrentDir", [](const char*) { return named(queryCurrentDir(0)); }},
    {"isDir",
     [](const char* sub) {
         CString full = "untouched";
         const int r = isDir(sub, full);
         return Outcome{r, static_cast<const char*>(full)};
     }},
    {"Directory", [](const char* sub) { return named(Probe(sub).path()); }},
    {"Directory(null)", [](const char*) { return named(Probe(nullptr).path()); }},
    {"splitPath",
     [](const char* sub) {
         CString dir, file;
         const int r = splitPath(sub, dir, file);
         return Outcome{r, std::string(dir) + " | " + static_cast<const char*>(file)};
     }},
    {"expandDir",
     [](const char* sub) { return named(expandDir(".", CString(sub) + pathSeparator())); }},
};

// A backslash in a name is a POSIX case: Windows names cannot hold one.
#ifndef _WIN32
TEST_F(CurDirTest, EveryVisitComesBackToANameWithABackslash) {
    // a\b beside a/b: going back by the name C:\...\a\b would land in a/b.
    t.dir("a\\b/src");
    t.dir("a/b/src");
    const std::string home = t.path("a\\b");
    ASSERT_EQ(chdir(home.c_str()), 0);
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        const Outcome o = v.run("src");
        EXPECT_EQ(o.ok, 1) << o.text;
        EXPECT_EQ(cwd(), home);
    }
    // The backslash reads as a separator: such names are ambiguous here.
    EXPECT_STREQ(queryCurrentDir(0), t.drive("a\\b").c_str());
}
#endif

TEST_F(CurDirTest, EveryVisitComesBackWhateverThePathSeparator) {
    for (const char* sep : {"", "/", "\\", "x", ":", "//", "\\\\", " "}) {
        // The Windows runtime cannot hold an empty value.
        if (*sep == '\0' && !tessel_test::emptyValuesKept()) continue;
        EnvGuard odd("PATHSEP", sep);
        for (const Visit& v : visits) {
            SCOPED_TRACE(std::string(v.name) + " with PATHSEP '" + sep + "'");
            v.run("src");
            EXPECT_EQ(cwd(), t.path("work"));
        }
    }
}

// The seam's way back: takes the real one (so the test stays where it was)
// and reports the refusal chosen by refuseAt (1: the first way back).
int waysBack = 0;
int refuseAt = 0;
bool refused = false;
int refusingReturn(platform::SavedDirectory* saved) {
    const int real = platform::nativeCurdirOperations.returnToDirectory(saved);
    if (++waysBack != refuseAt) return real;
    refused = true;
    return 0;
}

TEST_F(CurDirTest, AFailedWayBackIsAFailure) {
    platform::curdirOperations.returnToDirectory = refusingReturn;
    for (const Visit& v : visits) {
        // Refuse each way back in turn, and finally none.
        for (refuseAt = 1;; ++refuseAt) {
            SCOPED_TRACE(std::string(v.name) + ", way back " + std::to_string(refuseAt) +
                         " refused");
            waysBack = 0;
            refused = false;
            const Outcome o = v.run("src");
            EXPECT_EQ(cwd(), t.path("work"));
            if (!refused) {
                EXPECT_EQ(o.ok, 1) << o.text;
                break;
            }
            EXPECT_EQ(o.ok, 0) << o.text;
            // Nothing half-done is handed out: isDir leaves its output
            // alone, splitPath empties both, the others give empty names.
            const std::string name = v.name;
            EXPECT_EQ(o.text, name == "isDir"       ? "untouched"
                              : name == "splitPath" ? " | "
                                                    : "");
        }
    }
}

// The seam's moves: counted, then made.
int moves = 0;
int countedSet(const char* path) {
    ++moves;
    return platform::nativeOperations.setCurrentDirectory(path);
}
int countedChange(const char* path) {
    ++moves;
    return platform::nativeOperations.changeDirectory(path);
}

TEST_F(CurDirTest, NothingMovesWhenTheDirectoryCannotBeKept) {
    platform::operations.setCurrentDirectory = countedSet;
    platform::operations.changeDirectory = countedChange;
    platform::curdirOperations.saveCurrentDirectory =
        []() -> platform::SavedDirectory* { return nullptr; };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        moves = 0;
        const Outcome o = v.run("src");
        EXPECT_EQ(o.ok, 0) << o.text;
        EXPECT_EQ(moves, 0);
        EXPECT_EQ(cwd(), t.path("work"));
    }
}

// The cases below make POSIX modes, users and path lengths that Windows
// cannot have (a parent without search permission for a non-root user, a
// current directory longer than 260 characters).
#ifndef _WIN32

// The status of a child that could not set up what the test needs.
constexpr int skipped = 77;

TEST_F(CurDirTest, EveryVisitComesBackWithoutSearchPermissionOnAParent) {
    // Root may search any directory, so the child gives root's privileges
    // up; the tree must then belong to the user it becomes.
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (uid == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) GTEST_SKIP() << "no user nobody to give root's privileges up to";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        ASSERT_EQ(lchown(t.root().c_str(), uid, gid), 0);
        for (const auto& e : fs::recursive_directory_iterator(t.root()))
            ASSERT_EQ(lchown(e.path().c_str(), uid, gid), 0);
    }
    const std::string parent = t.root();
    const std::string work = t.path("work");
    const std::string src = t.drive("work\\src");
    const std::string split = t.drive("work") + " | src";
    const tessel_test::ChildResult r = tessel_test::runInChild([&] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
            std::fputs("cannot give root's privileges up", stderr);
            _exit(skipped);
        }
        if (chdir(work.c_str()) != 0) {
            std::fprintf(stderr, "user %u cannot reach %s", static_cast<unsigned>(uid), work.c_str());
            _exit(skipped);
        }
        chmod(parent.c_str(), 0600);
        if (chdir(work.c_str()) == 0) {
            chmod(parent.c_str(), 0700);
            std::fputs("search permission is not enforced for this user", stderr);
            _exit(skipped);
        }
        for (const Visit& v : visits) {
            const Outcome o = v.run("src");
            const std::string now = fs::current_path().string();
            if (now != work) std::fprintf(stderr, "%s left the process in %s\n", v.name, now.c_str());
            // splitPath and expandDir work on absolute names (the listing
            // too), and those lead through the parent. expandDir finds no
            // directory: the base "." reads as work's absolute name, which
            // cannot be listed. splitPath cannot enter work\src or work by
            // those names either, so it expands them from the root; the
            // parent may be read, so its listing finds work (an existing
            // directory), and src is left as the pattern.
            const std::string name = v.name;
            const int want = name == "expandDir" ? 0 : 1;
            if (o.ok != want)
                std::fprintf(stderr, "%s gave %d (%s)\n", v.name, o.ok, o.text.c_str());
            if (name == "isDir" && o.text != src)
                std::fprintf(stderr, "isDir named %s\n", o.text.c_str());
            if (name == "splitPath" && o.text != split)
                std::fprintf(stderr, "splitPath gave %s\n", o.text.c_str());
        }
        chmod(parent.c_str(), 0700);
    });
    if (r.status == skipped) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, tessel_test::returnedStatus) << r.err;
    EXPECT_EQ(r.err, "");
}

// Searcher: a walker that counts the directories it searches.
class Searcher : public FileTreeWalker {
  public:
    Searcher() : FileTreeWalker(nullptr) {}
    void searching(const CString&) const override { ++searched; }
    mutable int searched = 0;
};

// deepDir(t, length): makes a directory below the tree whose POSIX path has
// exactly length characters; its name relative to the tree.
std::string deepDir(const TempTree& t, size_t length) {
    std::string rel = "deep" + std::to_string(length);
    while (t.path(rel).size() + 60 < length)
        rel += "/" + std::string(50, 'd');
    rel += "/" + std::string(length - t.path(rel).size() - 1, 'e');
    t.dir(rel);
    return rel;
}

TEST_F(CurDirTest, RelativeNamesFailFromADirectoryTooLongToRead) {
    // With "C:" in front, a name of 253 characters fills the 256-byte area
    // with its NUL; from 254 on it does not fit.
    for (const size_t length : {253u, 254u, 300u}) {
        const std::string rel = deepDir(t, length);
        ASSERT_EQ(t.path(rel).size(), length);
        t.dir(rel + "/sub/inner");
        t.file(rel + "/a.c");
        ASSERT_EQ(chdir(t.path(rel).c_str()), 0);
        const bool fits = length < 254;
        SCOPED_TRACE("current directory of " + std::to_string(length) + " characters");

        CString dir = "old", file = "old";
        EXPECT_EQ(splitPath("*.c", dir, file), fits ? 1 : 0);
        EXPECT_STREQ(dir, fits ? t.drive(rel).c_str() : "");
        EXPECT_STREQ(file, fits ? "*.c" : "");
        Searcher w;
        EXPECT_EQ(w.walk("*.conf", 1), fits ? 1 : 0);
        EXPECT_EQ(w.searched, fits ? 1 : 0);
        Probe here(nullptr);
        EXPECT_STREQ(here.path(), fits ? t.drive(rel).c_str() : "");
        EXPECT_EQ(here.fill("a.c"), fits ? 1 : 0);
        CString full = "untouched";
        EXPECT_EQ(isDir("..", full), fits ? 1 : 0);
        if (!fits) {
            EXPECT_EQ(splitPath("C:*.c", dir, file), 0);
            EXPECT_EQ(splitPath("sub", dir, file), 0);
            // The name of sub cannot be read back either: no directory, and
            // nothing listed (an empty path is not the root).
            Probe sub("sub");
            EXPECT_STREQ(sub.path(), "");
            EXPECT_EQ(sub.fill("*"), 0);
            EXPECT_STREQ(expandDir("sub", "*\\"), "");
            EXPECT_EQ(isDir("sub", full), 0);
            EXPECT_STREQ(full, "untouched");
        }
        EXPECT_EQ(cwd(), t.path(rel));
    }
}

#endif  // _WIN32

}  // namespace
