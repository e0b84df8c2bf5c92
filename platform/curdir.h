// SPDX-License-Identifier: MIT
// The platform layer's way back to the current directory: saving the
// process's current directory and returning to it exactly.
//
// Every operation of the files family that enters a directory for a moment
// (to read its full name back) keeps the directory it started in with a
// ReturnPoint and goes back through it. The backend decides how a directory
// is kept: the POSIX backend holds it open and returns with fchdir, so
// neither its name (which may hold a backslash, or have been mangled by
// PATHSEP) nor the search permission of its parents matters on the way
// back; the Windows backend keeps it by name, as its API works. Like the
// other operations, these are plain data, so a test can make saving or
// returning fail.
#ifndef TESSEL_PLATFORM_CURDIR_H
#define TESSEL_PLATFORM_CURDIR_H

namespace tessel {

namespace platform {

// A kept current directory; each backend defines the structure.
struct SavedDirectory;

struct CurdirOperations {
    // saveCurrentDirectory(): keeps the process's current directory; null
    // when it cannot be kept (no descriptor, no memory, unreadable name).
    SavedDirectory* (*saveCurrentDirectory)();
    // returnToDirectory(saved): makes the kept directory current again;
    // 1 on success, 0 when the system refused.
    int (*returnToDirectory)(SavedDirectory* saved);
    // forgetDirectory(saved): frees what saving took; null is allowed.
    void (*forgetDirectory)(SavedDirectory* saved);
};

// The operations in use. Tests may replace entries and restore them.
extern CurdirOperations curdirOperations;
// The backend's own operations, for restoring the table.
extern const CurdirOperations nativeCurdirOperations;

// failedReturns: how many ways back have failed in this process. After one
// fails, every later step starts from the wrong directory, so an operation
// made of several visits compares the count before and after and fails
// when it grew.
extern unsigned long failedReturns;

// ReturnPoint: the process's current directory, kept on construction and
// returned to at the latest on destruction. A caller moves only when kept()
// is true, and calls goBack() itself to learn whether the way back worked:
// a move whose way back failed must be reported as a failure.
class ReturnPoint {
  public:
    ReturnPoint() : saved(curdirOperations.saveCurrentDirectory()) {}
    ~ReturnPoint() {
        goBack();
        curdirOperations.forgetDirectory(saved);
    }
    ReturnPoint(const ReturnPoint&) = delete;
    ReturnPoint& operator=(const ReturnPoint&) = delete;

    // kept(): true when the directory could be kept, so that moving is safe.
    bool kept() const { return saved != nullptr; }
    // goBack(): returns to the kept directory; true on success. Only the
    // first call acts, later ones give its result again; false when nothing
    // was kept.
    bool goBack() {
        if (!tried) {
            tried = true;
            back = saved != nullptr && curdirOperations.returnToDirectory(saved) != 0;
            if (saved != nullptr && !back) ++failedReturns;
        }
        return back;
    }

  private:
    SavedDirectory* saved;
    bool tried = false;
    bool back = false;
};

}  // namespace platform

}  // namespace tessel

#endif  // TESSEL_PLATFORM_CURDIR_H
