// SPDX-License-Identifier: MIT
// Entry lines shared by the example programs tfind and tlist.
#include "listing.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>

#include <cerrno>
#endif

CString attributeLetters(unsigned long mode) {
    CString letters("-----");
    if (mode & 0x10) letters[1] = 'd';
    if (mode & 0x20) letters[2] = 'a';
    if (mode & 0x01) letters[3] = 'r';
    if (mode & 0x02) letters[4] = 'h';
    if (mode & 0x400) letters[5] = 'l';
    return letters;
}

CString displayName(const CString& name, int posix) {
    if (!posix) return name;
    const char* text = name;
    // The root directory is drive C: on POSIX; drop the drive and turn the
    // backslashes into slashes.
    if ((text[0] == 'C' || text[0] == 'c') && text[1] == ':') text += 2;
    CString path = unixPathName(CString(text));
    return path.length() == 0 ? CString("/") : path;
}

int isDotName(const CString& name) {
    return name == "." || name == ".." ? 1 : 0;
}

int hasWildcard(const char* pattern) {
    const char* last = pattern;
    for (const char* p = pattern; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/') last = p + 1;
    return std::strpbrk(last, "*?[") != nullptr ? 1 : 0;
}

// The unit is the largest power of 1024 that the size reaches; the value in
// it is rounded up, to tenths below 10 and to whole units from 10 on, and a
// value that rounds up to 1024 moves to the next unit. Integer arithmetic
// throughout: the remainder times 10 stays below 2^64 for every unit up to
// E (2^60).
CString humanSize(unsigned long long size) {
    if (size < 1024) return sformat("%llu", size);
    static const char units[] = "KMGTPE";
    int unit = 0;
    unsigned long long scale = 1024;
    while (unit < 5 && size / scale >= 1024) {
        scale *= 1024;
        ++unit;
    }
    const unsigned long long whole = size / scale;
    const unsigned long long rest = size % scale;
    if (whole < 10) {
        const unsigned long long tenths = whole * 10 + (rest * 10 + scale - 1) / scale;
        if (tenths < 100) return sformat("%llu.%llu%c", tenths / 10, tenths % 10, units[unit]);
        return sformat("10%c", units[unit]);
    }
    const unsigned long long up = whole + (rest != 0 ? 1 : 0);
    if (up < 1024 || unit == 5) return sformat("%llu%c", up, units[unit]);
    return sformat("1.0%c", units[unit + 1]);
}

void printEntry(const Dirent& entry, const CString& name, const EntryFormat& format) {
    if (format.longForm) {
        const unsigned long long size = entry.fullSize();
        const CString shown = format.human ? humanSize(size) : sformat("%llu", size);
        CString date = entry.date().shortCString();
        CString time = entry.time().longCString();
        CString attributes = attributeLetters(entry.mode());
        std::printf("%10s  %s  %s  %s  ", static_cast<const char*>(shown),
                    static_cast<const char*>(date), static_cast<const char*>(time),
                    static_cast<const char*>(attributes));
    }
    std::fputs(name, stdout);
    std::putchar(format.end);
}

CString countLine(long count) {
    return sformat("%ld %s", count, count == 1 ? "entry" : "entries");
}

int readable(const CString& dir, CString& why) {
#ifdef _WIN32
    WIN32_FIND_DATAA record;
    const HANDLE h = FindFirstFileA(mergePath(dir, "*"), &record);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        return 1;
    }
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:  // no entry at all: an empty root
            return 1;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_NAME:
            why = "No such directory";
            return -1;
        case ERROR_ACCESS_DENIED:
            why = "Permission denied";
            return 0;
        default:
            why = "cannot be read";
            return 0;
    }
#else
    DIR* d = opendir(displayName(dir, 1));
    if (d != nullptr) {
        closedir(d);
        return 1;
    }
    const int error = errno;
    if (error == ENAMETOOLONG) return 1;
    why = std::strerror(error);
    return error == ENOENT || error == ENOTDIR ? -1 : 0;
#endif
}

CString wildcardProblem(const CString& wildcard) {
    // re_error is written only by a failed compile.
    RegExp::re_error = 0;
    const RegExp expression = FileExp2RegExp(wildcard);
    const int code = RegExp::re_error;
    if (code == 0) return CString();
    const char* what;
    switch (code) {
        case 11:
            what = "holds a count of 255 or more";
            break;
        case 16:
            what = "holds a count that is not a number";
            break;
        case 44:
        case 45:
            what = "holds a count that is not closed";
            break;
        case 46:
            what = "holds a count whose maximum is below its minimum";
            break;
        case 49:
            what = "holds a class [...] that is not closed";
            break;
        case 50:
            what = "is too long";
            break;
        default:
            what = "does not compile";
            break;
    }
    return sformat("%s (error %d)", what, code);
}
