// SPDX-License-Identifier: MIT
// The current drive and directory: queryCurrentDisk, queryCurrentDir,
// changeDir and isDir, and the visit of a directory that isDir and the
// Directory constructor share.
//
// Whatever enters a directory for a moment keeps the process's current
// directory with the platform's ReturnPoint and goes back through it, never
// by a name read earlier: a name may hold a backslash (a separator here), be
// mangled by an odd PATHSEP, or lead through a parent that can no longer be
// searched. A way back that fails makes the whole operation fail.
#include <cctype>
#include <cstring>

#include "files/curdir.h"
#include "platform/curdir.h"
#include "platform/platform.h"
#include "tessel/dir.h"

namespace tessel {

using platform::operations;
using platform::ReturnPoint;

namespace {

const unsigned long areaSize = 256;

// readCurrent(area): the current directory into a 256-byte area; true when
// it was read and fits.
bool readCurrent(char* area) {
    area[0] = '\0';
    const unsigned long n = operations.getCurrentDirectory(areaSize, area);
    if (n == 0 || n >= areaSize) {
        area[0] = '\0';
        return false;
    }
    area[n] = '\0';
    return true;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// driveDirectory(letter, area): the current directory of drive letter as
// the platform writes it, read by making "X:" current for a moment. False
// when the drive was not entered (the text read is on another drive), the
// text does not fit the area, or the way back failed.
bool driveDirectory(char letter, char* area) {
    ReturnPoint back;
    if (!back.kept()) return false;
    const char designator[3] = {letter, ':', '\0'};
    operations.setCurrentDirectory(designator);
    const bool read = readCurrent(area) && upper(area[0]) == upper(letter);
    return back.goBack() && read;
}

// enterByName(path): the Directory constructor's way in, by the name as
// given; 0 when the platform refuses it.
int enterByName(const CString& path) {
    return operations.setCurrentDirectory(path) != 0 ? 1 : 0;
}

}  // namespace

char queryCurrentDisk() {
    char area[areaSize];
    return readCurrent(area) ? area[0] : ' ';
}

// queryCurrentDir: only the drive's directory is read into an area; the
// process's own is kept by the platform, so it need not fit one.
CString queryCurrentDir(char drive) {
    const char letter = drive == 0 ? queryCurrentDisk() : upper(drive);
    char area[areaSize];
    if (!driveDirectory(letter, area)) return CString();
    return nativePathName(area);
}

int changeDir(const CString& path) {
    CString copy = copyOf(path);
    CString designator;
    CString rest;
    if (copy.length() >= 2 && copy[2] == ':') {
        designator = SubCString(copy, 1, 2);
        rest = SubCString(copy, 3, copy.length() - 2);
    } else {
        designator = " :";
        designator[1] = queryCurrentDisk();
        rest = copy;
    }
    const char* sep = pathSeparator();
    const int n = rest.length();
    if (n > 0 && rest[n] == sep[0] && rest != sep) rest = SubCString(rest, 1, n - 1);
    return operations.changeDirectory(designator + rest) == -1 ? 0 : 1;
}

int isDir(const CString& path, CString& fullName) {
    const CString target = copyOf(path);  // path may be fullName itself
    const char drive = target.length() >= 2 && target[2] == ':' ? target[1] : 0;
    const CString entered = detail::visitDirectory(target, drive, changeDir);
    if (entered.length() == 0) return 0;
    fullName = entered;
    return 1;
}

namespace detail {

CString visitDirectory(const CString& path, char drive, int (*enter)(const CString&),
                       bool* refused) {
    if (refused != nullptr) *refused = false;
    const char current = queryCurrentDisk();
    const char letter = drive == 0 ? current : upper(drive);
    // A drive whose current directory cannot be read is not used.
    char before[areaSize];
    if (!driveDirectory(letter, before)) return CString();
    ReturnPoint back;
    if (!back.kept()) return CString();
    if (!enter(path)) {
        if (refused != nullptr) *refused = true;
        return CString();
    }
    char after[areaSize];
    const bool read = driveDirectory(letter, after);
    // Where each drive has a current directory of its own, entering a path
    // on another drive moved that drive's too: put it back by name (the
    // only way such a directory can be named) before going back.
    const bool driveBack = upper(letter) == upper(current) ||
                           operations.setCurrentDirectory(before) != 0;
    if (!back.goBack() || !driveBack || !read) return CString();
    return nativePathName(after);
}

bool absolutePath(CString path, CString& out) {
    CString drive = " :";
    const char sep = pathSeparator()[0];
    if (path.length() > 1 && path[2] == ':') {
        drive = SubCString(path, 1, 2);
        path = SubCString(path, 3, path.length() - 2);
    } else {
        drive[1] = queryCurrentDisk();
    }
    // Rooted paths take the drive, others the drive's current directory.
    if (path.length() > 0 && path[1] == sep) {
        out = drive + path;
        return true;
    }
    const CString current = queryCurrentDir(drive[1]);
    if (current.length() == 0) return false;
    out = mergePath(current, path);
    return true;
}

// resolveDirectory never lists another directory in place of the one named:
// a name that cannot be entered stays that name, made absolute, and a
// listing of it then finds nothing (it does not exist, or is no directory)
// or its entries (a directory that may be read but not searched).
CString resolveDirectory(const CString& path, char drive) {
    bool refused = false;
    const CString entered = visitDirectory(path, drive, enterByName, &refused);
    if (!refused) return entered;
    CString name;
    if (!absolutePath(nativePathName(path), name)) return CString();
    name = nativePathName(name);
    // No trailing separator, except the one of a root ("C:\").
    const char sep = pathSeparator()[0];
    int n = name.length();
    while (n > 3 && name[n] == sep)
        --n;
    if (n < name.length()) name = SubCString(name, 1, n);
    return name;
}

}  // namespace detail

}  // namespace tessel
