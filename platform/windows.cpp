// SPDX-License-Identifier: MIT
// The Windows backend of the platform layer: the Win32 calls themselves.
#include "platform/win32.h"

#include <direct.h>

#include <cstring>
#include <new>

#include "platform/platform.h"

namespace tessel {

namespace platform {

struct FindState {
    HANDLE handle;
    WIN32_FIND_DATAA data;
};

namespace {

// packedStamp(time): the packed words of a last-write time. A time the
// words cannot hold is clamped to the nearest stamp they can, as the POSIX
// backend does. The range is checked first: FileTimeToDosDateTime is not
// trusted with it, as some implementations report success for a time after
// 2107 with the year wrapped around (2108-01-01 packing as 1980-01-01).
PackedStamp packedStamp(const FILETIME& time) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(&time, &st))
        return time.dwHighDateTime >= 0x80000000u ? latestStamp() : earliestStamp();
    if (st.wYear < 1980) return earliestStamp();
    if (st.wYear > 2107) return latestStamp();
    WORD date = 0;
    WORD clock = 0;
    if (FileTimeToDosDateTime(&time, &date, &clock)) {
        PackedStamp stamp;
        stamp.date = date;
        stamp.time = clock;
        return stamp;
    }
    return packStamp(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// copyRecord(data, record): the fields the library uses (the size whole, from
// its high and low words).
void copyRecord(const WIN32_FIND_DATAA& data, FindRecord* record) {
    std::memcpy(record->name, data.cFileName, sizeof record->name);
    record->name[sizeof record->name - 1] = '\0';
    record->attributes = data.dwFileAttributes;
    record->sizeLow.whole =
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The find calls give every fact at once: each record is complete.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        record->kind = kindLink;
    else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        record->kind = kindDirectory;
    else
        record->kind = kindOther;
    record->complete = true;
    const PackedStamp stamp = packedStamp(data.ftLastWriteTime);
    record->date = stamp.date;
    record->time = stamp.time;
}

FindHandle winFindFirst(const char* pattern, FindRecord* record) {
    if (pattern == nullptr || record == nullptr) return nullptr;
    FindState* h = new (std::nothrow) FindState;
    if (h == nullptr) return nullptr;
    record->gone = false;
    h->handle = FindFirstFileA(pattern, &h->data);
    if (h->handle == INVALID_HANDLE_VALUE) {
        // No such directory, or a file in its place (ERROR_DIRECTORY, or
        // ERROR_INVALID_NAME from some implementations); any other failure
        // (no access) is a directory that cannot be read.
        const DWORD error = GetLastError();
        record->gone = error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
                       error == ERROR_INVALID_NAME;
        delete h;
        return nullptr;
    }
    copyRecord(h->data, record);
    return h;
}

int winFindNext(FindHandle h, FindRecord* record) {
    if (h == nullptr || record == nullptr) return 0;
    if (!FindNextFileA(h->handle, &h->data)) return 0;
    copyRecord(h->data, record);
    return 1;
}

void winFindClose(FindHandle h) {
    if (h == nullptr) return;
    FindClose(h->handle);
    delete h;
}

unsigned long winGetCurrentDirectory(unsigned long size, char* area) {
    return GetCurrentDirectoryA(static_cast<DWORD>(size), area);
}

int winSetCurrentDirectory(const char* path) {
    return SetCurrentDirectoryA(path) ? 1 : 0;
}

int winChangeDirectory(const char* path) {
    return _chdir(path) == -1 ? -1 : 0;
}

}  // namespace

int lookUp(FindHandle handle, FindRecord* record) {
    return handle != nullptr && record != nullptr ? 1 : 0;
}

const Operations nativeOperations = {winFindFirst,           winFindNext,
                                     winFindClose,           winGetCurrentDirectory,
                                     winSetCurrentDirectory, winChangeDirectory};
Operations operations = {winFindFirst,           winFindNext,
                         winFindClose,           winGetCurrentDirectory,
                         winSetCurrentDirectory, winChangeDirectory};

}  // namespace platform

}  // namespace tessel
