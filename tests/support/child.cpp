// SPDX-License-Identifier: MIT
// Test support: child processes through death tests, and scratch directories.
#include "child.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "env.h"
#include "files.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tessel_test {

namespace fs = std::filesystem;

namespace {

// The parent hands the child where to work and where to write its error
// stream through the environment, which a Windows child (a new run of the
// program, not a copy of the process) inherits.
const char childDirVariable[] = "TESSEL_TEST_CHILD_DIR";
const char childErrVariable[] = "TESSEL_TEST_CHILD_ERR";

// exitCodeOf(status): the exit code in what the death test reports.
int exitCodeOf(int status) {
#ifdef _WIN32
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace

ChildResult runInChild(const std::function<void()>& body) {
    // In a Windows child both variables are inherited: use them and leave
    // them to the parent.
    const bool inherited = getenv(childErrVariable) != nullptr;
    if (!inherited) {
        const std::string errDir = makeTempDir("tessel-stderr-");
        setEnv(childErrVariable, (fs::path(errDir) / "err").string().c_str());
        setEnv(childDirVariable, fs::current_path().string().c_str());
    }
    const std::string errPath = getenv(childErrVariable);
    ChildResult result{-1, std::string()};
    EXPECT_EXIT(
        {
            // Binary mode: the bytes written reach the file unchanged.
            if (std::freopen(errPath.c_str(), "wb", stderr) == nullptr) std::exit(98);
            body();
            std::fflush(nullptr);
            std::exit(returnedStatus);
        },
        [&result](int status) {
            result.status = exitCodeOf(status);
            return true;
        },
        "");
    if (!inherited) {
        result.err = readFile(errPath);
        std::error_code ignored;
        fs::remove_all(fs::path(errPath).parent_path(), ignored);
        unsetEnv(childErrVariable);
        unsetEnv(childDirVariable);
    }
    return result;
}

ScratchDir::ScratchDir() : previous(fs::current_path().string()) {
    const char* parents = getenv(childDirVariable);
    if (parents != nullptr) {
        path = parents;
        owned = false;
    } else {
        path = makeTempDir("tessel-test-");
    }
    std::error_code ec;
    if (!path.empty()) fs::current_path(path, ec);
    // Without a scratch directory the test would write into the source or
    // build tree: stop instead.
    if (path.empty() || ec) {
        std::perror("tessel test: no scratch directory");
        std::abort();
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    if (owned && !path.empty()) removeTree(path);
}

std::string ScratchDir::file(const std::string& name) const {
    return readFile((fs::path(path) / name).string());
}

bool ScratchDir::exists(const std::string& name) const {
    return fs::exists(fs::path(path) / name);
}

}  // namespace tessel_test
