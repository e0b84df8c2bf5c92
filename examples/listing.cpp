// Entry lines shared by the example programs tfind and tlist.
#include "listing.h"

#include <cstdio>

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

void printEntry(const Dirent& entry, const CString& name, int longForm) {
    if (longForm) {
        CString date = entry.date().shortCString();
        CString time = entry.time().longCString();
        CString attributes = attributeLetters(entry.mode());
        std::printf("%10lu  %s  %s  %s  ", entry.size(), static_cast<const char*>(date),
                    static_cast<const char*>(time), static_cast<const char*>(attributes));
    }
    std::printf("%s\n", static_cast<const char*>(name));
}

CString countLine(long count) {
    return sformat("%ld %s", count, count == 1 ? "entry" : "entries");
}
