// SPDX-License-Identifier: MIT
// Directory: naming a directory, filling and sorting its listing, and the
// names of its entries.
#include <cstring>

#include "files/curdir.h"
#include "files/entry.h"
#include "files/nametest.h"
#include "files/pathtext.h"
#include "platform/platform.h"
#include "tessel/dir.h"

namespace tessel {

using platform::FindHandle;
using platform::FindRecord;
using platform::lookUp;
using platform::operations;

// The constructor enters the name for a moment to read back the name the
// platform gives it; a name that cannot be entered keeps its own absolute
// form (resolveDirectory), so that fill never lists the current directory
// in place of a mistyped one.
Directory::Directory(const char* name) : dirPath(name), entries(0, -1, 0) {
    const detail::WayBackWatch watch;
    if (name == nullptr) dirPath = queryCurrentDir(0);
    const char drive = dirPath.length() > 1 && dirPath[2] == ':' ? dirPath[1] : queryCurrentDisk();
    dirPath = detail::resolveDirectory(dirPath, drive);
    if (watch.lost()) dirPath = CString();
}

Directory::~Directory() {}

// fill tests each name before it looks the entry up, so a wildcard that
// selects few entries costs few look-ups. At a root, the made-up "." and
// ".." take the stamp of the first entry that still exists; when none is
// left, they are not listed (as for an enumeration that delivers nothing).
int Directory::fill(const char* wildcard) {
    // An empty path names no directory (its drive had none that could be
    // read): list nothing rather than the root that "\\*" would search.
    if (dirPath.length() == 0) return size();
    const CString pattern(wildcard);
    RegExp re = FileExp2RegExp(pattern);
    const detail::NameTest test(pattern, re);
    FindRecord r;
    r.namesOnly = true;
    FindHandle h = operations.findFirst(mergePath(dirPath, "*"), &r);
    if (h == nullptr) return size();
    entries.SetDynamic(1);
    bool more = true;
    if (std::strcmp(r.name, ".") != 0) {
        // A root has no "." and ".."; list them as the other directories do.
        const bool dot = test(".");
        const bool dotDot = test("..");
        if (dot || dotDot) {
            while (more && !lookUp(h, &r))
                more = operations.findNext(h, &r) != 0;
            const platform::EntrySize none;
            if (dot && more) append(".", r.date, r.time, none, 0x11);
            if (dotDot && more) append("..", r.date, r.time, none, 0x11);
        }
    }
    for (; more; more = operations.findNext(h, &r) != 0) {
        if (test(r.name) && lookUp(h, &r))
            append(r.name, r.date, r.time, r.sizeLow, r.attributes);
    }
    operations.findClose(h);
    entries.SetDynamic(0);
    return size();
}

void Directory::append(const char* name, unsigned short date, unsigned short time,
                       const platform::EntrySize& size, unsigned long mode) {
    entries[entries.Size()].set(this, name, detail::unpackDate(date),
                                detail::unpackTime(time), size, mode);
}

void Directory::sort(int (*f)(const Dirent*, const Dirent*)) {
    entries.sort(f);
}

CString Dirent::dirName() const {
    if (ownerDir == nullptr) return CString();
    return nativePathName(ownerDir->dirPath);
}

// fullName joins and converts its text into one fresh value.
CString Dirent::fullName() const {
    if (ownerDir == nullptr) return copyOf(entryName);
    const CString& path = ownerDir->dirPath;
    const char* sep = pathSeparator();
    const int n = path.length();
    const bool joined = n > 0 && path[n] == sep[0];
    const detail::PathPiece pieces[] = {
        {path, n}, {joined ? "" : sep, -1}, {entryName, entryName.length()}};
    return detail::joinConverted(pieces, 3, sep[0]);
}

}  // namespace tessel
