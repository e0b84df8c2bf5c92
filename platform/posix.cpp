// SPDX-License-Identifier: MIT
// The POSIX backend of the platform layer: drive C: is the file system root.
//
// Paths come in the drive-letter form ("C:\usr\include", "C:x", "\x", "x",
// either separator); C (either case) is the only drive and its current
// directory is the process's. An enumeration reads its directory once and
// looks at each entry relative to the open directory; it delivers "." and
// ".." first, except at the root, which has neither, like a drive's root.
// An enumeration of names only looks an entry up when asked (lookUp), so a
// caller that needs the facts of few entries makes few look-ups: the type
// byte of the directory read tells directories, links and the rest apart.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "platform/platform.h"
#include "platform/posix.h"

namespace tessel {

namespace platform {

struct FindState {
    DIR* dir;
    int fd;
    int phase;        // 0: "." next, 1: ".." next, 2: reading the directory
    bool root;        // the file system root: no "." and ".."
    bool namesOnly;   // deliver names and kinds; lookUp completes a record
    bool selfKnown;   // self holds the directory's own facts
    struct stat self;  // the directory itself: the facts of its "."
    char* pattern;     // the directory part of the pattern, with its separator
    size_t patternLength;
};

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Text: a heap text owned by one scope (the layer keeps clear of the
// standard library's templates, whose instances would be exported).
struct Text {
    char* p = nullptr;
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { std::free(p); }
    bool assign(const char* s, size_t n) {
        std::free(p);
        p = static_cast<char*>(std::malloc(n + 1));
        if (p == nullptr) return false;
        std::memcpy(p, s, n);
        p[n] = '\0';
        return true;
    }
};

// toPosixPath(path, out): the POSIX path for a drive-letter path; false for
// a drive other than C or an empty path. "C:" alone is the current
// directory; "C:x" is x relative to it.
bool toPosixPath(const char* path, Text& out) {
    if (path == nullptr) return false;
    if (path[0] != '\0' && path[1] == ':') {
        if (path[0] != 'C' && path[0] != 'c') return false;
        path += 2;
        if (*path == '\0') return out.assign(".", 1);
    }
    if (*path == '\0') return false;
    if (!out.assign(path, std::strlen(path))) return false;
    for (char* c = out.p; *c != '\0'; ++c)
        if (*c == '\\') *c = '/';
    return true;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

// stampOf(t): the packed UTC stamp of a POSIX time, clamped to 1980-2107.
PackedStamp stampOf(long long t) {
    constexpr long long first = daysFromCivil(1980, 1, 1) * 86400;
    constexpr long long last = daysFromCivil(2107, 12, 31) * 86400 + 86398;
    if (t < first) return earliestStamp();
    if (t > last) return latestStamp();
    long long days = t / 86400;  // t is positive here
    const long long secs = t - days * 86400;
    int year, month, day;
    civilFromDays(days, year, month, day);
    return packStamp(year, month, day, static_cast<int>(secs / 3600),
                     static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
}

// kindOf(type): what a directory read's type byte tells.
EntryKind kindOf(unsigned char type) {
    switch (type) {
        case DT_DIR: return kindDirectory;
        case DT_LNK: return kindLink;
        case DT_UNKNOWN: return kindUnknown;
        default: return kindOther;
    }
}

bool isHidden(const char* name) {
    return name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// setFacts(record, st, link): the attribute word, size and stamp of st.
void setFacts(FindRecord* record, const struct stat& st, bool link) {
    unsigned long attributes = S_ISDIR(st.st_mode) ? 0x10 : 0x20;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= 0x01;
    if (isHidden(record->name)) attributes |= 0x02;
    if (link) attributes |= 0x400;
    record->attributes = attributes;
    record->sizeLow.whole = st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
    const PackedStamp stamp = stampOf(static_cast<long long>(st.st_mtime));
    record->date = stamp.date;
    record->time = stamp.time;
    record->complete = true;
}

// setReadFacts(record): what the directory read tells, for an entry that
// exists but cannot be looked at.
void setReadFacts(FindRecord* record) {
    unsigned long attributes = record->kind == kindDirectory ? 0x10 : 0x20;
    if (record->kind == kindLink) attributes |= 0x400;
    if (isHidden(record->name)) attributes |= 0x02;
    record->attributes = attributes;
    record->sizeLow.whole = 0;
    const PackedStamp stamp = earliestStamp();
    record->date = stamp.date;
    record->time = stamp.time;
    record->complete = true;
}

// complete(h, record): looks the entry up relative to the open directory;
// false when it no longer exists. A link is looked at twice: itself, then
// its target (a dangling link keeps its own size and time).
bool complete(FindState* h, FindRecord* record) {
    if (record->complete) return true;
    struct stat st;
    bool link = false;
    // "." carries the facts read when the directory was opened; ".." is
    // looked up now, so that it shows its parent as it is when reported,
    // also after a hook changed the parent.
    if (h->selfKnown && std::strcmp(record->name, ".") == 0) {
        st = h->self;
    } else {
        // The read tells a directory or a file for sure; a link, or an entry
        // of unknown kind, is looked at itself first.
        const bool sure = record->kind == kindDirectory || record->kind == kindOther;
        if (posixCalls.statAt(h->fd, record->name, &st, sure ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return false;
            setReadFacts(record);
            return true;
        }
        if (!sure && S_ISLNK(st.st_mode)) {
            link = true;
            struct stat target;
            if (posixCalls.statAt(h->fd, record->name, &target, 0) == 0) st = target;
        }
    }
    setFacts(record, st, link);
    return true;
}

// deliver(h, name, kind, record): puts the entry in record, complete unless
// the enumeration defers look-ups; false when the name does not fit the
// record or the entry has vanished.
bool deliver(FindState* h, const char* name, EntryKind kind, FindRecord* record) {
    const size_t length = std::strlen(name);
    if (length >= sizeof record->name) return false;
    std::memcpy(record->name, name, length + 1);
    record->kind = kind;
    record->complete = false;
    return h->namesOnly || complete(h, record);
}

int posixFindNext(FindHandle h, FindRecord* record) {
    if (h == nullptr || record == nullptr) return 0;
    for (;;) {
        if (h->phase < 2) {
            const char* name = h->phase == 0 ? "." : "..";
            ++h->phase;
            if (!h->root && deliver(h, name, kindDirectory, record)) return 1;
            continue;
        }
        struct dirent* e = posixCalls.readEntry(h->dir);
        if (e == nullptr) return 0;  // the end, or a read error
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        if (deliver(h, name, kindOf(e->d_type), record)) return 1;
    }
}

void posixFindClose(FindHandle h) {
    if (h == nullptr) return;
    closedir(h->dir);
    std::free(h->pattern);
    delete h;
}

// isGone(error): whether a failed open says the directory is no longer
// there as a directory: it does not exist, is not a directory, or is a link
// (O_NOFOLLOW) now.
bool isGone(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// openBelow(parent, pattern, dirLength, refused): the directory of pattern
// opened relative to the open enumeration parent, when pattern names one of
// its directories ("PARENT\name\" with PARENT as parent was asked for)
// and that entry is a directory, not a link. Null with refused set when
// pattern does not name an entry of parent (the caller then resolves the
// path); null with refused clear when the entry could not be opened so
// (errno tells why): the path is then not tried, since it would follow a
// link put in the directory's place. Opening so spares resolving the whole
// path again, and holds to the directory the parent's read named even when
// a name above it is renamed or replaced during the walk.
DIR* openBelow(FindState* parent, const char* pattern, size_t dirLength, bool& refused) {
    refused = true;
    if (parent == nullptr || parent->pattern == nullptr) return nullptr;
    // Only below an absolute path: a relative one depends on the current
    // directory, which may have changed since the parent was opened.
    const char* start = parent->pattern;
    if (start[0] != '\0' && start[1] == ':') start += 2;
    if (!isSeparator(*start)) return nullptr;
    const size_t parentLength = parent->patternLength;
    if (dirLength < parentLength + 2 || std::strncmp(pattern, parent->pattern, parentLength) != 0)
        return nullptr;
    const char* name = pattern + parentLength;
    const size_t nameLength = dirLength - parentLength - 1;
    if (nameLength >= sizeof(FindRecord::name)) return nullptr;
    char component[sizeof(FindRecord::name)];
    std::memcpy(component, name, nameLength);
    component[nameLength] = '\0';
    for (const char* c = component; *c != '\0'; ++c)
        if (isSeparator(*c)) return nullptr;
    if (std::strcmp(component, ".") == 0 || std::strcmp(component, "..") == 0) return nullptr;
    refused = false;
    const int fd =
        openat(parent->fd, component, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return dir;
}

// isRoot(self): whether the directory is the file system root. The root's
// identity is read once per process; a process that changes its root
// directory afterwards keeps the first one.
bool isRoot(const struct stat& self) {
    static struct stat top;
    static const bool known = stat("/", &top) == 0;
    return known && self.st_dev == top.st_dev && self.st_ino == top.st_ino;
}

FindHandle posixFindFirst(const char* pattern, FindRecord* record) {
    if (pattern == nullptr || record == nullptr) return nullptr;
    // Cut the pattern into the directory and the last component, which
    // must be "*": the library always asks for every entry.
    const char* last = nullptr;
    for (const char* p = pattern + std::strlen(pattern); p != pattern;)
        if (isSeparator(*--p)) {
            last = p;
            break;
        }
    size_t dirLength = 0;
    if (last != nullptr)
        dirLength = static_cast<size_t>(last - pattern + 1);
    else if (pattern[0] != '\0' && pattern[1] == ':')
        dirLength = 2;
    if (std::strcmp(pattern + dirLength, "*") != 0) return nullptr;
    record->gone = false;
    FindState* parent = record->parent;
    bool refused = true;
    DIR* dir = openBelow(parent, pattern, dirLength, refused);
    if (dir == nullptr && !refused) {
        record->gone = isGone(errno);
        return nullptr;
    }
    if (dir == nullptr) {
        Text dirText, dirPath;
        if (dirLength == 0) {
            if (!dirPath.assign(".", 1)) return nullptr;
        } else if (!dirText.assign(pattern, dirLength) || !toPosixPath(dirText.p, dirPath)) {
            return nullptr;
        }
        dir = opendir(dirPath.p);
        if (dir == nullptr) {
            record->gone = isGone(errno);
            return nullptr;
        }
    }
    FindState* h = new (std::nothrow) FindState;
    if (h == nullptr) {
        closedir(dir);
        return nullptr;
    }
    h->dir = dir;
    h->fd = dirfd(dir);
    h->phase = 0;
    h->namesOnly = record->namesOnly;
    h->selfKnown = fstat(h->fd, &h->self) == 0;
    h->root = h->selfKnown && isRoot(h->self);
    // Kept so that the directories below this one can be opened from it.
    h->pattern = static_cast<char*>(std::malloc(dirLength + 1));
    h->patternLength = dirLength;
    if (h->pattern != nullptr) {
        std::memcpy(h->pattern, pattern, dirLength);
        h->pattern[dirLength] = '\0';
    }
    if (!posixFindNext(h, record)) {
        posixFindClose(h);
        return nullptr;
    }
    return h;
}

unsigned long posixGetCurrentDirectory(unsigned long size, char* area) {
    Text cwd;
    for (size_t capacity = 256;; capacity *= 2) {
        std::free(cwd.p);
        cwd.p = static_cast<char*>(std::malloc(capacity));
        if (cwd.p == nullptr) return 0;
        if (getcwd(cwd.p, capacity) != nullptr) break;
        if (errno != ERANGE || capacity > (1u << 20)) return 0;
    }
    const size_t cwdLength = std::strlen(cwd.p);
    const unsigned long length = static_cast<unsigned long>(cwdLength) + 2;
    // Too small an area: report the size needed, as the Windows call does.
    if (area == nullptr || length + 1 > size) return length + 1;
    area[0] = 'C';
    area[1] = ':';
    for (size_t i = 0; i < cwdLength; ++i)
        area[i + 2] = cwd.p[i] == '/' ? '\\' : cwd.p[i];
    area[length] = '\0';
    return length;
}

int posixSetCurrentDirectory(const char* path) {
    Text target;
    return toPosixPath(path, target) && chdir(target.p) == 0 ? 1 : 0;
}

int posixChangeDirectory(const char* path) {
    Text target;
    return toPosixPath(path, target) && chdir(target.p) == 0 ? 0 : -1;
}

int statAt(int dirFd, const char* name, struct stat* st, int flags) {
    return fstatat(dirFd, name, st, flags);
}

struct dirent* readEntry(DIR* dir) {
    return readdir(dir);
}

}  // namespace

int lookUp(FindHandle handle, FindRecord* record) {
    if (handle == nullptr || record == nullptr) return 0;
    return complete(handle, record) ? 1 : 0;
}

const PosixCalls nativePosixCalls = {statAt, readEntry};
PosixCalls posixCalls = {statAt, readEntry};

const Operations nativeOperations = {posixFindFirst,           posixFindNext,
                                     posixFindClose,           posixGetCurrentDirectory,
                                     posixSetCurrentDirectory, posixChangeDirectory};
Operations operations = {posixFindFirst,           posixFindNext,
                         posixFindClose,           posixGetCurrentDirectory,
                         posixSetCurrentDirectory, posixChangeDirectory};

}  // namespace platform

}  // namespace tessel
