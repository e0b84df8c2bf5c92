// SPDX-License-Identifier: MIT
// Fixture trees for the files tests: a fresh directory under the platform's
// temporary directory, removed afterwards, and a guard that puts the current
// directory back. Paths are spelled the way the library reports them: with
// the drive the tree really lies on ("C:" for the POSIX root).
#ifndef TESSEL_TESTS_FILES_FIXTURE_H
#define TESSEL_TESTS_FILES_FIXTURE_H

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/env.h"
#include "support/files.h"

namespace fixture {

namespace fs = std::filesystem;
using tessel_test::EnvGuard;

// drivePath(p): the drive-letter spelling of an absolute path of this
// platform, with backslashes.
inline std::string drivePath(const std::string& p) {
#ifdef _WIN32
    std::string out = p;
#else
    std::string out = "C:" + p;
#endif
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// withSlashes(p): p with every backslash turned into a slash.
inline std::string withSlashes(std::string p) {
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// enter(path): makes path the current directory; false when refused.
inline bool enter(const std::string& path) {
    std::error_code ec;
    fs::current_path(path, ec);
    return !ec;
}

// missingDrive(): an upper-case letter that names no drive here.
inline char missingDrive() {
    for (char c = 'Q'; c <= 'Y'; ++c) {
        std::error_code ec;
        if (!fs::exists(std::string(1, c) + ":\\", ec)) return c;
    }
    return 'Q';
}

// TempTree: a directory under the temporary directory, resolved through any
// links, and removed with everything in it.
class TempTree {
  public:
    TempTree() : root_(tessel_test::makeTempDir("tessel-")) {
        if (root_.empty()) ADD_FAILURE() << "no temporary directory";
    }
    ~TempTree() {
        if (!root_.empty()) tessel_test::removeTree(root_);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The platform's path of the root, and of a name below it ("a/b" is
    // accepted on every platform).
    const std::string& root() const { return root_; }
    std::string path(const std::string& rel) const {
        return (fs::path(root_) / rel).make_preferred().string();
    }
    // The drive-letter spelling of the root or of a name below it.
    std::string drive() const { return drivePath(root_); }
    std::string drive(const std::string& rel) const { return drivePath(path(rel)); }
    // The same with slashes, as the library reports it under PATHSEP=/.
    std::string slashed(const std::string& rel) const { return withSlashes(drive(rel)); }
    // The tree's drive: its letter, its designator ("C:") and its root ("C:\").
    char letter() const { return static_cast<char>(std::toupper(drive()[0])); }
    std::string designator() const { return std::string(1, letter()) + ":"; }
    std::string driveRoot() const { return designator() + "\\"; }
    // The platform's path of the root of the tree's drive.
    std::string platformRoot() const {
#ifdef _WIN32
        return driveRoot();
#else
        return "/";
#endif
    }

    void dir(const std::string& rel) const {
        std::error_code ec;
        fs::create_directories(path(rel), ec);
    }
    void file(const std::string& rel, size_t size = 0) const {
        std::ofstream out(path(rel), std::ios::binary);
        out << std::string(size, 'x');
    }
    void link(const std::string& target, const std::string& rel) const {
        fs::create_symlink(target, path(rel));
    }
    // stamp(rel, seconds): sets the last-write time, in seconds since
    // 1970-01-01 00:00:00 UTC.
    bool stamp(const std::string& rel, long long seconds) const {
        return tessel_test::setWriteTime(path(rel), seconds);
    }
    // readOnly(rel): takes every write permission away.
    void readOnly(const std::string& rel) const {
        fs::permissions(path(rel),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

  private:
    std::string root_;
};

// CwdGuard: restores the process's current directory when it goes.
class CwdGuard {
  public:
    CwdGuard() : saved_(fs::current_path()) {}
    ~CwdGuard() {
        std::error_code ec;
        fs::current_path(saved_, ec);
    }
    CwdGuard(const CwdGuard&) = delete;
    CwdGuard& operator=(const CwdGuard&) = delete;

  private:
    fs::path saved_;
};

}  // namespace fixture

#endif  // TESSEL_TESTS_FILES_FIXTURE_H
