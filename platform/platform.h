// SPDX-License-Identifier: MIT
// The platform layer: directory enumeration and the current directory.
//
// The files family reaches the operating system only through the table of
// operations below and the way back to a kept current directory
// (platform/curdir.h). Each backend (posix.cpp, windows.cpp) fills the table
// with its own functions; the build picks one backend. The table is plain
// data so that a test can swap an operation for one of its own (to inject a
// failure in the middle of an enumeration, or to record what is passed) and
// put the original back afterwards.
#ifndef TESSEL_PLATFORM_PLATFORM_H
#define TESSEL_PLATFORM_PLATFORM_H

namespace tessel {

namespace platform {

// An open enumeration; each backend defines the structure.
struct FindState;
typedef FindState* FindHandle;

// EntryKind: what reading a directory tells of an entry before any look-up.
enum EntryKind : unsigned char {
    kindUnknown,    // the read does not say; a look-up must tell
    kindDirectory,  // a directory (not a link to one)
    kindLink,       // a symbolic link
    kindOther       // anything else: a file, a device, a pipe, ...
};

// FindRecord: what an enumeration delivers for one entry.
//
// An enumeration either delivers complete records (attributes, size and
// stamp of every entry), or, when the caller sets namesOnly before
// findFirst, names and kinds only: each record then says whether it is
// complete, and lookUp completes the one just delivered, so that a caller
// pays for the look-up of an entry only when it needs the entry's facts.
// A backend whose directory read gives every fact at once (Windows)
// delivers complete records either way.
// EntrySize: an entry's size, whole, as the platform reports it (POSIX:
// st_size; Windows: nFileSizeHigh and nFileSizeLow). Read as an unsigned
// long it gives the low 32 bits, the size a Dirent has always carried;
// Dirent::set takes it whole, so that every entry made from a record, in a
// listing or a walk, knows its full size.
struct EntrySize {
    unsigned long long whole = 0;
    operator unsigned long() const { return static_cast<unsigned long>(whole & 0xFFFFFFFFull); }
};

struct FindRecord {
    char name[260];            // the entry's own name, NUL-terminated
    unsigned long attributes;  // the attribute word (0x10 directory, 0x01 read-only, ...)
    EntrySize sizeLow;         // the size: its low 32 bits as an unsigned long, all in .whole
    unsigned short date;       // last-write date, packed: day 0-4, month 5-8, year-1980 9-15
    unsigned short time;       // last-write time, packed: seconds/2 0-4, minutes 5-10, hours 11-15
    EntryKind kind;            // what the directory read tells
    bool complete;             // attributes, size and stamp are filled in
    bool namesOnly = false;    // set by the caller before findFirst: defer the look-ups
    // Set by the caller before findFirst when the directory to enumerate is
    // an entry of an open enumeration: that one, which a backend may open
    // the directory from instead of resolving its whole path again.
    FindHandle parent = nullptr;
    // Set by findFirst when it returns null because the directory named no
    // longer exists or is not a directory (a file, a link in its place),
    // rather than because it cannot be read; left false otherwise.
    bool gone = false;
};


struct Operations {
    // findFirst(pattern, record): starts enumerating the directory named by
    // pattern, "DIR\*" (either separator), and puts the first entry in
    // record; record->namesOnly chooses the kind of records for the whole
    // enumeration. Returns null when the directory cannot be enumerated or
    // holds no entry at all.
    FindHandle (*findFirst)(const char* pattern, FindRecord* record);
    // findNext(handle, record): puts the next entry in record and returns 1;
    // returns 0 when no entry is left or reading failed.
    int (*findNext)(FindHandle handle, FindRecord* record);
    // findClose(handle): ends the enumeration and frees the handle.
    void (*findClose)(FindHandle handle);
    // getCurrentDirectory(size, area): writes the current directory, a full
    // path "X:\...", into area and returns its length; returns 0 on failure
    // and a value of size or more, writing nothing, when it does not fit.
    unsigned long (*getCurrentDirectory)(unsigned long size, char* area);
    // setCurrentDirectory(path): makes path (or the drive designator "X:")
    // the current directory; 1 on success, 0 when refused.
    int (*setCurrentDirectory)(const char* path);
    // changeDirectory(path): the runtime's chdir for a path that begins with
    // a drive designator; 0 on success, -1 on failure.
    int (*changeDirectory)(const char* path);
};

// lookUp(handle, record): completes record, the entry that handle delivered
// last, with its attributes, size and stamp. Returns 1 when record is
// complete (at once when it was already); 0 when the entry no longer
// exists, which the caller skips. An entry that exists but cannot be looked
// at (a directory that can be read but not searched) is delivered with what
// the directory read tells: the directory bit (0x10), or 0x420 for a link
// and 0x20 for the rest, the hidden bit by its name, size 0 and the stamp
// 1980-01-01 00:00:00.
int lookUp(FindHandle handle, FindRecord* record);

// The operations in use. Tests may replace entries and restore them.
extern Operations operations;
// The backend's own operations, for restoring the table.
extern const Operations nativeOperations;

// Packing of a broken-down UTC time into the two words, clamped to the
// range the words can hold: before 1980-01-01 00:00:00 gives that moment,
// after 2107-12-31 23:59:58 gives that moment. Seconds round down to even.
struct PackedStamp {
    unsigned short date;
    unsigned short time;
};
PackedStamp packStamp(int year, int month, int day, int hours, int minutes, int seconds);
// The earliest and the latest stamps the words can hold.
PackedStamp earliestStamp();
PackedStamp latestStamp();

}  // namespace platform

}  // namespace tessel

#endif  // TESSEL_PLATFORM_PLATFORM_H
