// SPDX-License-Identifier: MIT
// FileTreeWalker: the depth-first walk over a directory tree and its hooks.
#include <cstring>

#include "files/entry.h"
#include "files/nametest.h"
#include "files/readahead.h"
#include "platform/platform.h"
#include "tessel/dir.h"

namespace tessel {

using platform::FindHandle;
using platform::FindRecord;
using platform::operations;

namespace {

// findFirstIn(dir, record): starts the enumeration of every entry of dir,
// the pattern being the text of mergePath(dir, "*"), as a listing's fill
// enumerates it. With one backslash or one slash as PATHSEP, the usual
// case, the pattern is built on the stack instead of in a new value; any
// other PATHSEP (a longer one is inserted whole by mergePath, so that the
// walk and the listing agree on what it names), or a long path or one
// holding a NUL, takes mergePath.
FindHandle findFirstIn(const CString& dir, FindRecord* record) {
    const char* separator = pathSeparator();
    const char sep = separator[0];
    const char* text = dir;
    const size_t n = static_cast<size_t>(dir.length());
    char pattern[1024];
    if ((sep != '\\' && sep != '/') || separator[1] != '\0' || n + 3 > sizeof pattern ||
        std::strlen(text) != n)
        return operations.findFirst(mergePath(dir, "*"), record);
    size_t k = 0;
    for (; k < n; ++k)
        pattern[k] = text[k] == '\\' || text[k] == '/' ? sep : text[k];
    if (n == 0 || text[n - 1] != sep) pattern[k++] = sep;
    pattern[k++] = '*';
    pattern[k] = '\0';
    return operations.findFirst(pattern, record);
}

}  // namespace

FileTreeWalker::FileTreeWalker(const char* dir) : Directory(dir) {}

FileTreeWalker::~FileTreeWalker() {}

void FileTreeWalker::setReadAhead(int workers) {
    readAheadWorkers = workers < 0 ? 0 : workers > maxReadAhead ? maxReadAhead : workers;
}

void FileTreeWalker::setReadAheadLimit(unsigned long entries) {
    readAheadLimit = entries == 0 ? 1 : entries;
}

int FileTreeWalker::found(const Dirent&) {
    return 1;
}

void FileTreeWalker::searching(const CString&) const {}

int FileTreeWalker::dirFinished(const CString&) const {
    return 1;
}

// walk and doWalk return exactly 1 or 0, whatever non-zero value found
// returns to go on.
int FileTreeWalker::walk(const char* path, unsigned int depth) {
    CString file;
    const CString start = nativePathName(CString(path));
    if (!splitPath(start, dirPath, file)) return 0;
    RegExp re = FileExp2RegExp(file);
    baseDir = dirPath;
    unsigned int counter = depth;
    // The expression is this call's own, so the common wildcards may be
    // tested without it (its match positions are never read).
    return walkFrom(copyOf(dirPath), detail::NameTest(file, re), counter);
}

// doWalk tests each name before it makes an entry and looks an entry up
// only when it is reported, or when the directory read does not tell
// whether it is a directory: a directory the read names as one is entered
// without a look-up. An entry that vanished before its look-up is skipped.
int FileTreeWalker::doWalk(const CString dir, RegExp& re, unsigned int& depth) {
    // The caller's expression runs on every name: its match positions stay
    // those of the last name tested.
    return walkFrom(dir, detail::NameTest(re), depth);
}

// report fills one entry in place and hands it to found: the walk's one
// entry lives only during the call.
int FileTreeWalker::report(const FindRecord& r) {
    Dirent entry;
    entry.set(this, r.name, detail::unpackDate(r.date), detail::unpackTime(r.time), r.sizeLow,
              r.attributes);
    return found(entry) != 0 ? 1 : 0;
}

// search opens each subdirectory from the enumeration of its parent, which
// stays open while the subdirectory is searched. Whether a subdirectory is
// entered is decided at its turn, by opening it: one that is gone by then
// (removed, or a file or a link in its place) gets no hooks at all, whether
// or not its name matched; one that exists but cannot be read gets
// searching and dirFinished. The start directory always gets both. An
// entry the parent's read named a file is never entered, even when a
// directory has taken its place since.
int FileTreeWalker::search(const CString& dir, const detail::NameTest& test,
                           unsigned int& depth, FindHandle parent) {
    FindRecord r;
    r.namesOnly = true;
    r.parent = parent;
    FindHandle h = findFirstIn(dir, &r);
    if (h == nullptr && r.gone && parent != nullptr) return 1;
    const CString saved = dirPath;
    dirPath = dir;
    searching(dirPath);
    int result = 1;
    if (h != nullptr) {
        do {
            const bool wanted = test(r.name);
            if ((wanted || r.kind == platform::kindUnknown) &&
                !platform::lookUp(h, &r))
                continue;
            if (wanted) result = report(r);
            // Links and junctions (0x400) are reported but not entered, so
            // a cycle of links cannot make the walk endless.
            if (result != 0 && detail::isDirectoryToEnter(r)) {
                --depth;
                if (depth != 0) result = search(mergePath(dirPath, r.name), test, depth, h);
                ++depth;
            }
        } while (result != 0 && operations.findNext(h, &r));
        operations.findClose(h);
    }
    dirFinished(dirPath);
    dirPath = saved;
    return result;
}

// walkFrom uses read-ahead only with a PATHSEP of one separator, so that the
// workers build each directory's pattern as findFirstIn does, with the
// separator taken once here.
int FileTreeWalker::walkFrom(const CString& dir, const detail::NameTest& test,
                          unsigned int& depth) {
    const char* separator = pathSeparator();
    const char* text = dir;
    if (readAheadWorkers <= 0 || (separator[0] != '\\' && separator[0] != '/') ||
        separator[1] != '\0' || text == nullptr || std::strlen(text) != static_cast<size_t>(dir.length()))
        return search(dir, test, depth, nullptr);
    detail::ReadAhead ahead(readAheadWorkers, readAheadLimit, test, separator[0]);
    detail::Slot* top = ahead.start(text, depth);
    return searchAhead(dir, test, depth, ahead, top, true);
}

// searchAhead makes the hook calls of search, in the same order, from the
// entries ahead prepared: the same look-ups were made, the same vanished
// entries dropped, the same subdirectories given slots. Should the walk's
// counter differ from the one a slot was prepared for (a hook may reach a
// counter handed to doWalk), that subdirectory is searched without
// read-ahead.
int FileTreeWalker::searchAhead(const CString& dir, const detail::NameTest& test,
                                unsigned int& depth, detail::ReadAhead& ahead,
                                detail::Slot* slot, bool top) {
    bool gone = false;
    const bool opened = ahead.open(slot, gone);
    if (!opened && gone && !top) {
        ahead.finish(slot);
        return 1;
    }
    const CString saved = dirPath;
    dirPath = dir;
    searching(dirPath);
    int result = 1;
    FindRecord r;
    detail::Slot* child = nullptr;
    while (result != 0 && ahead.next(slot, r, child)) {
        if (test(r.name)) result = report(r);
        if (result != 0 && detail::isDirectoryToEnter(r)) {
            --depth;
            if (depth != 0) {
                const CString sub = mergePath(dirPath, r.name);
                if (child != nullptr && detail::ReadAhead::remaining(child) == depth) {
                    detail::Slot* c = child;
                    child = nullptr;
                    result = searchAhead(sub, test, depth, ahead, c, false);
                } else {
                    result = search(sub, test, depth, nullptr);
                }
            }
            ++depth;
        }
        if (child != nullptr) ahead.discard(child);
        if (result == 0) ahead.halt();
    }
    ahead.finish(slot);
    dirFinished(dirPath);
    dirPath = saved;
    return result;
}

}  // namespace tessel
