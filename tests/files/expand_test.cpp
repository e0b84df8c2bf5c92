// SPDX-License-Identifier: MIT
// Tests of splitPath and expandDir on a fixture tree, with the current
// directory inside it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "fixture.h"
#include "platform/platform.h"
#include "tessel/dir.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using fixture::CwdGuard;
using fixture::EnvGuard;
using fixture::TempTree;
namespace fs = std::filesystem;

// The tree: R holding work; work holding src, docs and a.txt; src holding
// lib. The current directory is R\work.
class ExpandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.dir("work/src/lib");
        t.dir("work/docs");
        t.file("work/a.txt");
        ASSERT_TRUE(fixture::enter(t.path("work")));
    }
    void TearDown() override { platform::operations = platform::nativeOperations; }
    std::string R() const { return t.drive(); }
    std::string W() const { return t.drive("work"); }

    EnvGuard sep{"PATHSEP", nullptr};
    TempTree t;
    CwdGuard guard;
};

TEST_F(ExpandTest, SplitPathTable) {
    struct Case {
        std::string path;
        std::string dir;
        std::string file;
        int result;
    };
    const std::string rootless = W().substr(2);  // "\tmp\...\work"
    const std::string d = t.designator();
    const std::string lower(1, static_cast<char>(std::tolower(t.letter())));
    const std::string missing(1, fixture::missingDrive());
    // Windows enters a directory typed in another case and reports it as
    // typed; on POSIX it is not entered, and the expansion finds it.
#ifdef _WIN32
    const std::string typedSrc = R() + "\\WORK\\SRC";
#else
    const std::string typedSrc = W() + "\\src";
#endif
    const Case cases[] = {
        {"", W(), "*", 1},
        {"*.c", W(), "*.c", 1},
        {"src", W() + "\\src", "*", 1},
        {"src\\", W() + "\\src", "*", 1},
        {"src\\*.h", W() + "\\src", "*.h", 1},
        {"..", R(), "*", 1},
        {d + "\\", d + "\\", "*", 1},
        {d, W(), "*", 1},
        {lower + ":src", W() + "\\src", "*", 1},
        {rootless + "\\a.txt", W(), "a.txt", 1},
        {R() + "\\wo*\\sr*\\*.h", W() + "\\src", "*.h", 1},
        {R() + "\\WORK\\SRC\\x", typedSrc, "x", 1},
        {W() + "\\nodir\\*.c", W() + "\\nodir\\", "*.c", 0},
        {R() + "\\wo*\\sr*\\..", W() + "\\src", "..", 0},
        {R() + "\\wo*\\sr*\\.", W() + "\\src", ".", 0},
        {missing + ":\\*.c", missing + ":\\", "*.c", 1},
        // Relative to a drive without a current directory: nothing to make
        // the path absolute with, so no directory (not the root).
        {missing + ":*.c", "", "", 0},
        {missing + ":", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("splitPath(" + c.path + ")");
        CString dir = "old", file = "old";
        EXPECT_EQ(splitPath(c.path.c_str(), dir, file), c.result);
        EXPECT_STREQ(dir, c.dir.c_str());
        EXPECT_STREQ(file, c.file.c_str());
        EXPECT_EQ(fs::current_path().string(), t.path("work"));
    }
}

TEST_F(ExpandTest, ExpandDirTable) {
    struct Case {
        std::string base;
        std::string run;
        std::string want;
    };
    const Case cases[] = {
        {R(), "wo*\\", W()},
        {R(), "wo*\\sr*\\li*\\", W() + "\\src\\lib"},
        {R(), "WORK\\Src\\", W() + "\\src"},
        {R(), "wo*", R()},
        {R(), "\\work\\", R()},
        {W(), "", W()},
        {W(), "nomatch*\\", ""},
        {W(), ".\\", ""},
        {W(), "..\\", ""},
        {W(), "a.txt\\", ""},
        {W(), "*\\li*\\", W() + "\\src\\lib"},
        // A base that cannot be entered is listed itself: below one that
        // does not exist, or is a file, nothing is found.
        {W() + "\\nothere", "*\\", ""},
        {W() + "\\nothere", "s*\\li*\\", ""},
        {W() + "\\a.txt", "*\\", ""},
        {"nothere", "*\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("expandDir(" + c.base + ", " + c.run + ")");
        EXPECT_STREQ(expandDir(c.base.c_str(), c.run.c_str()), c.want.c_str());
        EXPECT_EQ(fs::current_path().string(), t.path("work"));
    }
}

// A double for the way into a directory that refuses every name holding
// "locked", as for a directory without search permission (which the tests
// cannot count on when run as root); the enumeration is the real one.
int refuseLocked(const char* path) {
    if (std::strstr(path, "locked") != nullptr) return 0;
    return platform::nativeOperations.setCurrentDirectory(path);
}

TEST_F(ExpandTest, BaseThatMayBeReadButNotSearchedIsListedItself) {
    t.dir("work/locked/inner");
    platform::operations.setCurrentDirectory = refuseLocked;
    EXPECT_STREQ(expandDir((W() + "\\locked").c_str(), "in*\\"),
                 (W() + "\\locked\\inner").c_str());
    EXPECT_STREQ(expandDir((W() + "\\locked").c_str(), "s*\\"), "");
    EXPECT_EQ(fs::current_path().string(), t.path("work"));
}

TEST_F(ExpandTest, ExpansionBacktracksToTheNextMatch) {
    // Many decoys match the first component; only s2 leads on.
    for (const char* s : {"s1", "s3", "s4", "s5", "s6", "s7", "s8", "s9"}) {
        t.dir(std::string("work/docs/") + s);
        t.file(std::string("work/docs/") + s + "/deep");
    }
    t.dir("work/docs/s2/deep");
    EXPECT_STREQ(expandDir((W() + "\\docs").c_str(), "s?\\dee*\\"),
                 (W() + "\\docs\\s2\\deep").c_str());
    CString dir, file;
    EXPECT_EQ(splitPath("docs\\s*\\d*\\*.x", dir, file), 1);
    EXPECT_STREQ(dir, (W() + "\\docs\\s2\\deep").c_str());
    EXPECT_STREQ(file, "*.x");
}

TEST_F(ExpandTest, SlashSeparator) {
    EnvGuard slash("PATHSEP", "/");
    const std::string w = t.slashed("work");
    CString dir, file;
    EXPECT_EQ(splitPath("src/*.h", dir, file), 1);
    EXPECT_STREQ(dir, (w + "/src").c_str());
    EXPECT_STREQ(file, "*.h");
    EXPECT_STREQ(expandDir(w.c_str(), "s*/l*/"), (w + "/src/lib").c_str());
}

}  // namespace
