// SPDX-License-Identifier: MIT
// Path expansion and splitting: splitPath and expandDir.
//
// splitPath makes a path as a user types it absolute (drive, current
// directory of that drive), cuts it at its last separator into a directory
// and a file pattern, and confirms the directory by entering it (isDir).
// When the directory part cannot be entered as written, its components are
// taken as wildcards and expanded from the drive's root by expandDir, which
// lists each level and tries the matching subdirectories depth-first. Both
// work only with the native separator (the first character of PATHSEP).
// Each visit brings the process back where it was; if a way back fails, the
// later visits start from the wrong directory, so the whole call fails.
#include "files/curdir.h"
#include "tessel/dir.h"

namespace tessel {

namespace {

// expand(base, run): expandDir without the watch on the way back, for the
// recursion and for splitPath.
CString expand(CString base, CString run) {
    if (run.length() == 0) return base;
    // The first component and the remainder; text after the last separator
    // of the run is not a component and is ignored.
    const int at = run.pos(pathSeparator()[0]);
    const CString first = at > 0 ? CString(SubCString(run, 1, at - 1)) : CString();
    const CString rest = at > 0 ? CString(SubCString(run, at + 1, run.length() - at)) : run;
    if (first.length() == 0) return base;
    // List the base with the component as wildcard and try each matching
    // subdirectory in enumeration order; the first that expands wins.
    Directory listing(base);
    listing.fill(first);
    for (int i = 0; i < listing.size(); ++i) {
        const Dirent& entry = listing[i];
        if (!entry.isDirectory() || entry.name() == "." || entry.name() == "..") continue;
        const CString expansion = expand(mergePath(base, entry.name()), rest);
        if (expansion.length() > 0) return expansion;
    }
    return CString();
}

// split(path, dir, file): splitPath without the watch on the way back.
int split(CString path, CString& dir, CString& file) {
    dir = CString();
    file = CString();
    const char sep = pathSeparator()[0];
    // Make the path absolute: rooted paths take the drive, others the
    // drive's current directory.
    if (!detail::absolutePath(path, path)) return 0;

    // Cut at the last separator; the directory part keeps it.
    const int cut = path.posr(sep);
    if (cut > 0) {
        dir = SubCString(path, 1, cut);
        file = SubCString(path, cut + 1, path.length() - cut);
    }
    // The whole path a directory: list all of it.
    if (isDir(path, dir)) {
        file = "*";
        return 1;
    }
    // Otherwise the directory part as written, or failing that with its
    // components expanded from the root (the first three characters, "C:\").
    int found = isDir(dir, dir);
    if (!found) {
        const CString expansion =
            expand(SubCString(dir, 1, 3), SubCString(dir, 4, dir.length()));
        if (expansion.length() > 0) {
            dir = expansion;
            found = 1;
        }
    }
    // "." and ".." as the last component name a directory, not a pattern;
    // they were taken as one only because the whole path could not be
    // entered.
    if (file == ".." || file == ".") return 0;
    return found;
}

}  // namespace

// splitPath: a relative path (no separator after the optional drive) whose
// drive has no current directory that can be read (a current directory too
// long for the 256-byte area, an unknown drive) cannot be made absolute:
// the result is 0 with both outputs empty, rather than the path taken from
// the root. A failed way back gives 0 with both outputs empty too.
int splitPath(CString path, CString& dir, CString& file) {
    const detail::WayBackWatch watch;
    const int result = split(path, dir, file);
    if (!watch.lost()) return result;
    dir = CString();
    file = CString();
    return 0;
}

// expandDir: a base that cannot be resolved (its drive has no current
// directory that can be read) lists nothing, so no run is expanded from it;
// a failed way back gives the empty string.
CString expandDir(CString base, CString run) {
    const detail::WayBackWatch watch;
    const CString expansion = expand(base, run);
    return watch.lost() ? CString() : expansion;
}

}  // namespace tessel
