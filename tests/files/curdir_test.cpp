// Tests of the current drive and directory: queryCurrentDisk,
// queryCurrentDir, changeDir and isDir, on a fixture tree.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/platform.h"
#include "tessel/dir.h"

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
    void TearDown() override { tessel_platform::operations = tessel_platform::nativeOperations; }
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
    tessel_platform::operations.changeDirectory = recordChange;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        changes.clear();
        EXPECT_EQ(changeDir(c.path.c_str()), 0);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], c.passed);
    }
    // Without a readable current drive the designator stays " :".
    tessel_platform::operations.getCurrentDirectory = [](unsigned long, char*) { return 0ul; };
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

}  // namespace
