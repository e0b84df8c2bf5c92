// SPDX-License-Identifier: MIT
// Internal: visiting a directory for a moment to read its full name back.
#ifndef TESSEL_FILES_CURDIR_H
#define TESSEL_FILES_CURDIR_H

#include "platform/curdir.h"
#include "tessel/dir.h"

namespace tessel {

namespace detail {

// WayBackWatch: whether a way back failed during an operation made of
// several visits (the later ones then started from the wrong directory, so
// the operation must fail as a whole).
class WayBackWatch {
  public:
    WayBackWatch() : start(platform::failedReturns) {}
    bool lost() const { return platform::failedReturns != start; }

  private:
    unsigned long start;
};

// visitDirectory(path, drive, enter, refused): the full native name of the
// directory that enter(path) makes current, read as the current directory
// of drive (0: the current drive), then the process goes back where it
// was. Empty, with the process where it was, when the drive's current
// directory cannot be read before or after, enter returns 0, the directory
// cannot be kept, or any way back fails. When refused is given, it is set
// to whether enter was called and returned 0 (the only failure that says
// the path itself cannot be entered).
CString visitDirectory(const CString& path, char drive, int (*enter)(const CString&),
                       bool* refused = nullptr);

// absolutePath(path, out): path made absolute the way splitPath makes it:
// a drive prefix "X:" is kept as typed (the current drive's letter and a
// colon when there is none); a rest that begins with the native separator
// is taken from the drive's root, any other rest is joined to the drive's
// current directory with mergePath. Nothing is entered but the drive, for a
// moment, to read its current directory. False, with out untouched, when a
// relative rest meets a drive whose current directory cannot be read.
bool absolutePath(CString path, CString& out);

// resolveDirectory(path, drive): the Directory constructor's visit. A path
// that can be entered gives the full name the platform reports there. One
// that cannot (it does not exist, it is a file, it may not be searched)
// gives its absolutePath in native form, without a trailing separator
// except at a root, never another directory. Empty on the other failures
// of visitDirectory (the drive's current directory unreadable, a way back
// lost, an entered directory whose name cannot be read back).
CString resolveDirectory(const CString& path, char drive);

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_FILES_CURDIR_H
