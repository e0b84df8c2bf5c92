// Internal: visiting a directory for a moment to read its full name back.
#ifndef TESSEL_FILES_CURDIR_H
#define TESSEL_FILES_CURDIR_H

#include "platform/curdir.h"
#include "tessel/dir.h"

namespace tessel {

namespace tessel_detail {

// WayBackWatch: whether a way back failed during an operation made of
// several visits (the later ones then started from the wrong directory, so
// the operation must fail as a whole).
class WayBackWatch {
  public:
    WayBackWatch() : start(tessel_platform::failedReturns) {}
    bool lost() const { return tessel_platform::failedReturns != start; }

  private:
    unsigned long start;
};

// visitDirectory(path, drive, enter): the full native name of the directory
// that enter(path) makes current, read as the current directory of drive
// (0: the current drive), then the process goes back where it was. Empty,
// with the process where it was, when the drive's current directory cannot
// be read before or after, enter returns 0, the directory cannot be kept,
// or any way back fails.
CString visitDirectory(const CString& path, char drive, int (*enter)(const CString&));

// resolveDirectory(path, drive): the Directory constructor's visit: enters
// path by name without looking at the result, so a path that cannot be
// entered gives the drive's current directory; empty on the failures of
// visitDirectory.
CString resolveDirectory(const CString& path, char drive);

}  // namespace tessel_detail

}  // namespace tessel

#endif  // TESSEL_FILES_CURDIR_H
