// SPDX-License-Identifier: MIT
// Test support: running code in a child process, and a scratch directory.
#ifndef TESSEL_TESTS_SUPPORT_CHILD_H
#define TESSEL_TESTS_SUPPORT_CHILD_H

#include <functional>
#include <string>


namespace tessel_test {

// Status a child reports when the code under test returned instead of
// ending the process.
constexpr int returnedStatus = 99;

// What a child process left behind: its exit status (-1 when it did not
// exit normally, for instance on a signal) and every byte it wrote to the
// standard error stream.
struct ChildResult {
    int status;
    std::string err;
};

// runInChild(body): runs body in a child process with its standard error
// stream captured, through GoogleTest's death tests, so that no fork is
// needed: on Windows the child is this test program run again up to the
// same point. A body that returns ends the child with returnedStatus. The
// child works in the caller's current directory, also when it is a
// ScratchDir. Must be called from a test body (it adds a failure when the
// child cannot be run).
ChildResult runInChild(const std::function<void()>& body);

// ScratchDir: makes a fresh temporary directory current for its lifetime,
// then restores the previous current directory and removes the scratch one
// with everything in it. In a child of runInChild it enters the parent's
// scratch directory instead and leaves it in place.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The scratch directory's absolute path.
    const std::string& dir() const { return path; }
    // file(name): the content of a file in the scratch directory.
    std::string file(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::string previous;
    std::string path;
    bool owned = true;
};

}  // namespace tessel_test

#endif  // TESSEL_TESTS_SUPPORT_CHILD_H
