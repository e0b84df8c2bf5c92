// SPDX-License-Identifier: MIT
// The dir module: wildcard conversion, path names, the current drive and
// directory, directory entries and listings, path expansion and the file
// tree walker.
#ifndef TESSEL_DIR_H
#define TESSEL_DIR_H

#include "tessel/cstring.h"
#include "tessel/export.h"
#include "tessel/regexp.h"

namespace tessel {

// ---- Wildcard conversion -------------------------------------------------

// FileExp2RegExp(wildcard): an anchored, ignore-case RegExp that matches an
// entry name exactly when the whole name fits the wildcard. A wildcard whose
// translation does not compile gives an object without a program, which
// matches no name.
TESSEL_API RegExp FileExp2RegExp(const CString& wildcard);

// ---- Path names ----------------------------------------------------------
//
// Pure text operations; none looks at the file system. The separators are
// the backslash and the forward slash; the native one is the first
// character of pathSeparator().

// pathSeparator(): the value of the environment variable PATHSEP when it is
// set (even to the empty text), read afresh at every call; otherwise the
// static text "\". The caller must neither change nor free it. Values other
// than one backslash or one slash are used as they are: an empty value makes
// the conversions cut a path at its first separator, a longer one is
// inserted whole by mergePath.
TESSEL_API const char* pathSeparator();

// conv2NativePathSep(path): turns every backslash and slash of the writable
// NUL-terminated text into the native separator, in place. A null path is
// left alone.
TESSEL_API void conv2NativePathSep(char* path);

// nativePathName(path): a new value with every backslash and slash turned
// into the native separator. With an empty PATHSEP the text ends at the
// first separator and the stored length is that of the shortened text.
TESSEL_API CString nativePathName(const CString& path);
// unixPathName(path): a new value with every backslash turned into a slash.
TESSEL_API CString unixPathName(const CString& path);
// dosPathName(path): a new value with every slash turned into a backslash.
TESSEL_API CString dosPathName(const CString& path);

// mergePath(dir, name): dir and name joined with one native separator where
// neither brings one (only the native separator counts: one leading
// separator of name is dropped, a trailing one of dir is kept), then passed
// through nativePathName.
TESSEL_API CString mergePath(const CString& dir, const CString& name);

// ---- Current drive and directory -----------------------------------------
//
// Paths are "X:rest", with one current directory per drive. Directory texts
// are read into 256-byte areas: a current directory of more than 255
// characters cannot be read and counts as a failure.
//
// queryCurrentDir, isDir, the Directory constructor, splitPath and
// expandDir enter directories for a moment. They always bring the process
// back to exactly the directory it was in (kept by the platform, not
// re-entered by name), and an operation whose way back failed reports a
// failure.

// queryCurrentDisk(): the drive letter of the process's current directory,
// or the blank when it cannot be read.
TESSEL_API char queryCurrentDisk();

// queryCurrentDir(drive): the current directory of the drive (0: the
// current drive) as a full native path ("C:\" for a root, no trailing
// separator otherwise); empty when it cannot be determined or the way back
// failed. The process's current directory is the same after the call as
// before; only the drive's directory has to fit the 256-byte area.
TESSEL_API CString queryCurrentDir(char drive);

// changeDir(path): enters path for good; 1 on success, 0 when refused. A
// drive-less path is taken on the current drive; one trailing separator is
// dropped, except from a lone separator (the root).
TESSEL_API int changeDir(const CString& path);

// isDir(path, fullName): 1 when path names a directory that can be entered,
// with its full native path in fullName; 0 otherwise, fullName untouched.
// The process's current directory, and that of the path's drive, are the
// same afterwards. A directory whose full name cannot be read back (too
// long for the 256-byte area), a drive whose current directory cannot be
// read (so a relative path could not be made absolute), or a way back that
// failed gives 0.
TESSEL_API int isDir(const CString& path, CString& fullName);

// ---- Directory entry -----------------------------------------------------

class Date;
class Time;
class Directory;
// Internal types that private members name.
namespace platform {
struct EntrySize;
struct FindRecord;
struct FindState;
}  // namespace platform

// FDATE: a packed last-write date, 16 bits.
struct FDATE {
    unsigned short day : 5;    // 1 to 31
    unsigned short month : 4;  // 1 to 12
    unsigned short year : 7;   // years since 1980
};

// FTIME: a packed last-write time, 16 bits, two-second grain.
struct FTIME {
    unsigned short twoSeconds : 5;  // seconds / 2, 0 to 29
    unsigned short minutes : 6;     // 0 to 59
    unsigned short hours : 5;       // 0 to 23
};

// Dirent: one entry of a directory: its own name, size (low 32 bits in
// size(), the whole size in fullSize()), attribute word and packed stamp,
// and the listing it was found in (not owned). The Date and Time of the
// stamp are made on first request and owned by the entry; copies never
// share them.
class TESSEL_API Dirent {
  public:
    // Dirent(): empty name, size 0, all stamp fields 0, mode 0, no directory.
    Dirent();
    // Dirent(dir, name, date, time, size, mode): note that the size comes
    // before the attribute word. The name is copied; dir is not owned.
    // size() keeps the low 32 bits of size, fullSize() all of it.
    Dirent(Directory* dir, const CString& name, FDATE date, FTIME time, unsigned long size,
           unsigned long mode);
    // Copies take the value fields (the whole size included) and start
    // without cached objects.
    Dirent(const Dirent& other);
    // Assignment deletes this entry's cached objects, then copies the value
    // fields. Self-assignment keeps the entry as it is.
    Dirent& operator=(const Dirent& other);
    virtual ~Dirent();

    // name(): the stored name itself.
    const CString& name() const { return entryName; }
    // size(): the low 32 bits of the size (a file of 5 GiB gives 1 GiB).
    unsigned long size() const { return entrySize; }
    // fullSize(): the whole size as the platform reported it (POSIX:
    // st_size; Windows: nFileSizeHigh and nFileSizeLow), for entries of
    // listings and walks alike; its low 32 bits are size(). An entry made
    // by the six-argument constructor gives the size it was given, an empty
    // one 0.
    unsigned long long fullSize() const {
        return (static_cast<unsigned long long>(entrySizeHigh) << 32) | entrySize;
    }
    // mode(): the whole attribute word.
    unsigned long mode() const { return entryMode; }
    // isDirectory(), isReadOnly(): bits 0x10 and 0x01, as 1 or 0.
    int isDirectory() const { return (entryMode & 0x10) != 0 ? 1 : 0; }
    int isReadOnly() const { return (entryMode & 0x01) != 0 ? 1 : 0; }

    // date(), time(): the stamp as a Date (day, month, 1980 + year) and a
    // Time (hours, minutes, 2 * twoSeconds), made on the first call and kept
    // by the entry: the reference is valid until the entry is destroyed or
    // assigned to. The packed fields are not validated.
    const Date& date() const;
    const Time& time() const;

    // Comparisons by name only, ignoring the case of A-Z (folded to upper
    // case, so "_" sorts after the letters); 1 or 0.
    int operator<(const Dirent& other);
    int operator>(const Dirent& other);
    int operator==(const Dirent& other);

    // dirName(): nativePathName of the owning directory's path, read now;
    // empty for an entry without a directory.
    CString dirName() const;
    // fullName(): the owning directory's path (read now), the separator
    // unless the path already ends with it, and the name, through
    // nativePathName. An entry without a directory gives its name alone.
    CString fullName() const;

  private:
    friend class Directory;
    friend class FileTreeWalker;  // fills the entry it reports in place
    // dropCache(): deletes the cached Date and Time.
    TESSEL_LOCAL void dropCache() const;
    // set(dir, name, date, time, size, mode): this entry becomes the one the
    // six-argument constructor makes, in place (a listing fills its fresh
    // slots so, and a walk the entry it reports: one copy of the name),
    // with the platform's whole size.
    TESSEL_LOCAL void set(Directory* dir, const char* name, FDATE date, FTIME time,
                          const platform::EntrySize& size, unsigned long mode);

    CString entryName;
    unsigned int entrySize;  // the low 32 bits of the size
    FDATE packedDate;
    FTIME packedTime;
    unsigned int entryMode;
    // The high 32 bits of the size. Placed after entryMode, where 64-bit
    // builds had padding: the other fields keep their places and the
    // entry its size.
    unsigned int entrySizeHigh;
    Directory* ownerDir;
    mutable Date* cachedDate;
    mutable Time* cachedTime;
};

// ---- Entry arrays --------------------------------------------------------

// The members of both templates are defined outside the class bodies (in
// dir_array.h), so that the exported instantiations for Dirent carry every
// one of them.
//
// Array<T>: a growable array with chosen bounds whose elements are each
// allocated on their own and owned by the array; growth and sorting move
// only pointers, so references to elements stay valid. A dynamic array
// grows to take in any index used with the non-constant operator[]; its
// pointer table is kept at a power of two of slots, so growing one index at
// a time enlarges the table only when the size doubles.
//
// Where the caller leaves the contract (an index outside the bounds of an
// array that is not dynamic, the constant operator[] outside the bounds, a
// slot whose element could not be made, or growth whose pointer table cannot
// be allocated), operator[] returns a spare element, freshly emptied, that
// belongs to no array: nothing is read or written outside the array and the
// array is unchanged. Init that cannot make its table leaves the array
// empty.
template <class T>
class Array {
  public:
    // Array(low, high, dynamic): elements for every index from low to high;
    // Array(0, -1, f) is empty. The flag is stored unchanged.
    Array(int low, int high, int dynamic);
    virtual ~Array();

    // Init(): makes the table and its elements if there is none and the
    // bounds are not empty.
    void Init();
    // CIndex(i): the slot of index i.
    int CIndex(int i) const;
    // operator[](i): the element of index i; a dynamic array first grows,
    // giving every new index a fresh element.
    T& operator[](int i);
    const T& operator[](int i) const;
    int Size() const;
    int LowerBound() const;
    int UpperBound() const;
    // SetDynamic(flag): growth on for any non-zero flag.
    void SetDynamic(int flag);
    // Erase(): deletes every element and the table; bounds 0 and -1.
    void Erase();
    // operator=(other): this array becomes a copy of other, element by
    // element, and is not dynamic afterwards. Assigning an array to itself
    // changes nothing.
    Array& operator=(Array& other);

  protected:
    int lowIndex;   // the lowest index
    int highIndex;  // the highest index; lowIndex - 1 when empty
    int dynamic;    // nonzero: operator[] grows the array
    T** slots;      // one owned element per index, or null before Init

    // spare(): the element handed out for indices the array cannot serve.
    TESSEL_LOCAL static T& spare();
    // grow(i): takes in index i; false when the table cannot be enlarged.
    TESSEL_LOCAL bool grow(int i);
    // reserve(count): room in the table for count elements.
    TESSEL_LOCAL bool reserve(long long count);
};

// SortableArray<T>: an Array with an in-place quicksort. All sorts share one
// static pivot element, made on the first sort and destroyed at unload; the
// default sort of entries (by name) keeps its pivot beside the table instead
// and makes the same order.
template <class T>
class SortableArray : public Array<T> {
  public:
    // SortableArray(low, high, dynamic), the destructor and operator=: as
    // for Array.
    SortableArray(int low, int high, int dynamic);
    virtual ~SortableArray();
    SortableArray& operator=(SortableArray& other);
    // sort(f): sorts all elements; f returns a negative number when its first
    // argument orders first; a null f orders by T::operator<. Not stable.
    void sort(int (*f)(const T*, const T*));
    // QSort(table, start, end, f): sorts the slots start to end (both
    // included) of the table around a random pivot.
    static void QSort(T** table, int start, int end, int (*f)(const T*, const T*));

  private:
    // Before(a, b, f): whether a orders before b: f(a, b) < 0, or a < b
    // when f is null.
    TESSEL_LOCAL static bool Before(T* a, T* b, int (*f)(const T*, const T*));
};

}  // namespace tessel

// The template definitions, outside the namespace block: the file opens it
// itself after its own includes.
#include "tessel/dir_array.h"

namespace tessel {

extern template class TESSEL_API Array<Dirent>;
extern template class TESSEL_API SortableArray<Dirent>;

// ---- Directory listing ---------------------------------------------------

// Directory: one directory, named by its absolute native path, and a
// listing of its entries that fill appends to. Not copyable.
class TESSEL_API Directory {
  public:
    // Directory(name): resolves name (absolute or relative, with or without
    // a drive; null for the current directory) into the absolute path the
    // platform reports after entering it. A Directory never names another
    // directory than the one given: a name that cannot be entered (it does
    // not exist, it is a file, it may not be searched) is kept, made
    // absolute as splitPath makes a path absolute (the drive prefix as
    // typed, a rooted name on its drive, any other joined to the drive's
    // current directory by mergePath), in native form and without a
    // trailing separator except at a root; nothing is entered. null, "",
    // "." and "X:" name the current directory (of drive X). An unknown
    // drive, a drive whose current directory cannot be read, an entered
    // directory whose name cannot be read back, or a way back that failed
    // gives an empty path. The process's current directory, and that of the
    // name's drive, are the same afterwards. The listing starts empty.
    Directory(const char* name);
    virtual ~Directory();
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // fill(wildcard): appends every entry whose name matches the wildcard
    // (ignoring case; null counts as the empty wildcard) in the platform's
    // order; a root directory gets "." and ".." (mode 0x11, size 0, the
    // stamp of its first entry) first when they match. Only matching entries
    // are looked up; one that vanished before its look-up is not listed.
    // Returns the number of entries listed in all. An empty path names no
    // directory: nothing is added. A name that could not be entered is
    // enumerated as it stands: nothing is added when it does not exist or
    // is no directory, its entries when it may be read but not searched.
    int fill(const char* wildcard);
    // sort(f): sorts the listing (null f: by name, ignoring case).
    void sort(int (*f)(const Dirent*, const Dirent*));
    // operator[](i): the entry of index i, 0 to size() - 1. The listing
    // grows only while fill runs: outside it, an index out of range gives a
    // spare empty entry that belongs to no listing, and size() stays.
    Dirent& operator[](int i) { return entries[i]; }
    int size() const { return entries.Size(); }

  protected:
    friend class Dirent;
    CString dirPath;                // the directory's absolute native path
    SortableArray<Dirent> entries;  // the listing, owned

  private:
    // append(name, date, time, size, mode): a new last entry of the listing.
    TESSEL_LOCAL void append(const char* name, unsigned short date, unsigned short time,
                             const platform::EntrySize& size, unsigned long mode);
};

// ---- Path expansion and splitting ----------------------------------------

// splitPath(path, dir, file): splits a path whose last component may be a
// wildcard into an existing directory (absolute, in dir) and a pattern (in
// file; "*" when the whole path is a directory). Wildcards in directory
// components are expanded. Returns 1 on success; 0 when no directory is
// found or the file part is "." or "..", with intermediate values in the
// outputs; 0 with both outputs empty for a relative path whose drive has no
// current directory that can be read (it cannot be made absolute).
TESSEL_API int splitPath(CString path, CString& dir, CString& file);

// expandDir(base, run): the first existing directory that base followed by
// the run of components ("a*\b\", each ending with a separator) matches,
// depth-first; the base itself for an empty run; empty when none matches
// or the base cannot be resolved. Each level is listed as its Directory
// names it: a base that cannot be entered is listed itself (nothing below
// one that does not exist), never the current directory in its place.
TESSEL_API CString expandDir(CString base, CString run);

// ---- File tree walker ----------------------------------------------------

namespace detail {
class NameTest;
class ReadAhead;
struct Slot;
}

// FileTreeWalker: walks a directory tree depth-first and reports every entry
// whose name matches a wildcard to found. Derive and override the hooks.
// Entries that carry the reparse-point bit 0x400 (symbolic links,
// junctions) are reported but never descended, so a link cycle cannot make
// a walk endless.
class TESSEL_API FileTreeWalker : public Directory {
  public:
    // FileTreeWalker(dir): the Directory part as Directory(dir); no base.
    FileTreeWalker(const char* dir);
    virtual ~FileTreeWalker();
    // found(entry): called for each matching entry; 0 stops the walk. The
    // entry lives only during the call; its fullName() is read then.
    virtual int found(const Dirent& entry);
    // searching(dir): called before a directory is searched.
    virtual void searching(const CString& dir) const;
    // dirFinished(dir): called after a directory was searched; the walk does
    // not act on the result.
    virtual int dirFinished(const CString& dir) const;

    // queryBaseDir(): the directory the last walk started in.
    CString queryBaseDir() const { return baseDir; }
    // walk(path, depth): splits path into a start directory and a wildcard
    // and walks depth levels (0: no limit). Returns exactly 0 when the path
    // cannot be split or found stopped the walk, exactly 1 otherwise (not
    // the value found returned).
    int walk(const char* path, unsigned int depth);
    // doWalk(dir, re, depth): searches dir, reports matches of re, descends
    // while the counter allows. Returns exactly 0 when found stopped the
    // walk, else 1. Entries are looked up only when reported (or when the
    // directory read does not tell whether they are directories); one that
    // vanished before its look-up is skipped. With read-ahead the caller's
    // expression still runs on the caller's thread only, in order, so the
    // workers look every entry up.
    int doWalk(const CString dir, RegExp& re, unsigned int& depth);

    // setReadAhead(workers): with workers > 0, walk and doWalk start that
    // many threads (at most maxReadAhead; fewer when the system refuses
    // one) that open and read directories ahead of the walk, in the order
    // the walk will search them, and make the look-ups it will need; the
    // walk's thread takes what they prepared, and reads itself whatever no
    // worker has reached. 0 (the default, also for a negative value) walks
    // without threads. The hooks still run on the caller's thread only, in
    // the order and with the arguments of the walk without read-ahead, and
    // walk and doWalk return the same; stopping cancels what is queued,
    // and every thread has ended before walk or doWalk returns. No thread
    // changes the current directory. The one difference: a tree that
    // changes during the walk (by the hooks or anyone else) may be seen as
    // it was when read ahead, not as it is at each directory's turn.
    // Read-ahead needs PATHSEP to be one backslash or one slash; with any
    // other value the walk runs without it.
    void setReadAhead(int workers);
    // queryReadAhead(): the number of workers set (0: none).
    int queryReadAhead() const { return readAheadWorkers; }
    // setReadAheadLimit(entries): the most entries held read ahead and not
    // yet reported or passed over (defaultReadAheadLimit unless set; 0
    // counts as 1). Memory grows with this cap and the depth of the tree,
    // not with the size of the tree.
    void setReadAheadLimit(unsigned long entries);
    // queryReadAheadLimit(): the cap in use.
    unsigned long queryReadAheadLimit() const { return readAheadLimit; }
    static constexpr int maxReadAhead = 64;  // the most workers a walk starts
    static constexpr unsigned long defaultReadAheadLimit = 4096;  // the cap unless set

  protected:
    CString baseDir;  // where the last walk started

  private:
    // search(dir, test, depth, parent): doWalk's work, reporting the names
    // that pass test; parent is the open enumeration that delivered dir, or
    // null.
    TESSEL_LOCAL int search(const CString& dir, const detail::NameTest& test,
                            unsigned int& depth, platform::FindState* parent);
    // report(r): calls found with the entry of r, as this walker's; 1 to go
    // on, 0 when found stopped the walk.
    TESSEL_LOCAL int report(const platform::FindRecord& r);
    // walkFrom(dir, test, depth): the walk of dir, with read-ahead when it is
    // set and can be used, else search's.
    TESSEL_LOCAL int walkFrom(const CString& dir, const detail::NameTest& test,
                           unsigned int& depth);
    // searchAhead(dir, test, depth, ahead, slot, top): search's work over
    // what ahead prepared for slot; top for the walk's first directory.
    TESSEL_LOCAL int searchAhead(const CString& dir, const detail::NameTest& test,
                                 unsigned int& depth, detail::ReadAhead& ahead,
                                 detail::Slot* slot, bool top);

    int readAheadWorkers = 0;                             // 0: no read-ahead
    unsigned long readAheadLimit = defaultReadAheadLimit;  // entries held ahead at most
};

}  // namespace tessel

// The same names in the global namespace, as earlier releases declared
// them, unless TESSEL_NO_GLOBAL_NAMES is defined.
#ifndef TESSEL_NO_GLOBAL_NAMES
using tessel::FileExp2RegExp;
using tessel::pathSeparator;
using tessel::conv2NativePathSep;
using tessel::nativePathName;
using tessel::unixPathName;
using tessel::dosPathName;
using tessel::mergePath;
using tessel::queryCurrentDisk;
using tessel::queryCurrentDir;
using tessel::changeDir;
using tessel::isDir;
using tessel::FDATE;
using tessel::FTIME;
using tessel::Dirent;
using tessel::Array;
using tessel::SortableArray;
using tessel::Directory;
using tessel::splitPath;
using tessel::expandDir;
using tessel::FileTreeWalker;
#endif

#endif  // TESSEL_DIR_H
