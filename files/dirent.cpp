// SPDX-License-Identifier: MIT
// Dirent: a directory entry, its packed stamp and its comparisons.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/entry.h"
#include "tessel/dir.h"

namespace tessel {

namespace {

// The folding table of name comparisons: a-z to A-Z, every other byte to
// itself.
struct FoldTable {
    unsigned char to[256];
    constexpr FoldTable() : to() {
        for (int c = 0; c < 256; ++c)
            to[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
};
constexpr FoldTable fold;

// zeroBytes(w): a word whose lowest set bit lies in the lowest zero byte of
// w (bits above it may be set too); 0 when w has no zero byte.
inline std::uint64_t zeroBytes(std::uint64_t w) {
    return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
}

// compareNames(a, b): the byte comparison of two names with A-Z and a-z
// folded to upper case. Equal bytes fold equal, so bytes are compared eight
// at a time (within both texts' buffers, which hold their stored length and
// a NUL) up to the first that differs or ends the name, and folded one by
// one from there.
int compareNames(const CString& a, const CString& b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(static_cast<const char*>(a));
    const unsigned char* y = reinterpret_cast<const unsigned char*>(static_cast<const char*>(b));
    const size_t n = static_cast<size_t>(a.length() < b.length() ? a.length() : b.length());
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wx, wy;
        std::memcpy(&wx, x + i, 8);
        std::memcpy(&wy, y + i, 8);
        const std::uint64_t stop = (wx ^ wy) | zeroBytes(wx);
        if (stop != 0) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            i += static_cast<size_t>(__builtin_ctzll(stop)) / 8;  // the first such byte
#endif
            break;
        }
    }
    for (x += i, y += i;; ++x, ++y) {
        const int cx = fold.to[*x];
        const int cy = fold.to[*y];
        if (cx != cy) return cx - cy;
        if (cx == 0) return 0;
    }
}

// Keyed: an entry of a sort by name, with the first 16 bytes of its name,
// folded, as two big-endian words (zeros after the name's end): keys that
// differ order their names as compareNames does.
struct Keyed {
    std::uint64_t high;
    std::uint64_t low;
    Dirent* entry;
};

Keyed keyOf(Dirent* entry) {
    const unsigned char* s =
        reinterpret_cast<const unsigned char*>(static_cast<const char*>(entry->name()));
    std::uint64_t words[2] = {0, 0};
    bool ended = false;
    for (int i = 0; i < 16; ++i) {
        const unsigned char c = ended ? 0 : fold.to[s[i]];
        ended = c == 0;
        words[i / 8] = (words[i / 8] << 8) | c;
    }
    return Keyed{words[0], words[1], entry};
}

bool before(const Keyed& a, const Keyed& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return compareNames(a.entry->name(), b.entry->name()) < 0;
}

// quickSort: SortableArray's QSort step for step (the same pivot drawn from
// rand(), the same scans, swaps and recursion), so the order made is the
// same, ties included.
void quickSort(Keyed* table, long long first, long long last) {
    const long long position = last > first ? first + std::rand() % (last - first) : first;
    const Keyed pivot = table[position];
    long long i = first;
    long long j = last;
    for (;;) {
        while (i < last && before(table[i], pivot))
            ++i;
        while (j > first && before(pivot, table[j]))
            --j;
        if (i > j) break;
        if (i != j) {
            const Keyed swap = table[i];
            table[i] = table[j];
            table[j] = swap;
        }
        ++i;
        --j;
        if (i > j) break;
    }
    if (first < j) quickSort(table, first, j);
    if (i < last) quickSort(table, i, last);
}

}  // namespace

namespace detail {

void sortByName(Dirent** table, int count) {
    bool whole = true;  // every slot holds an entry
    for (int k = 0; k < count && whole; ++k)
        whole = table[k] != nullptr;
    Keyed* keyed = whole ? static_cast<Keyed*>(std::malloc(static_cast<size_t>(count) *
                                                             sizeof(Keyed)))
                         : nullptr;
    if (keyed == nullptr) {
        // No room for the keys, or a slot without an entry: the plain sort.
        SortableArray<Dirent>::QSort(table, 0, count - 1, nullptr);
        return;
    }
    for (int k = 0; k < count; ++k)
        keyed[k] = keyOf(table[k]);
    quickSort(keyed, 0, count - 1);
    for (int k = 0; k < count; ++k)
        table[k] = keyed[k].entry;
    std::free(keyed);
}

}  // namespace detail

Dirent::Dirent()
    : entrySize(0),
      packedDate(detail::unpackDate(0)),
      packedTime(detail::unpackTime(0)),
      entryMode(0),
      entrySizeHigh(0),
      ownerDir(nullptr),
      cachedDate(nullptr),
      cachedTime(nullptr) {}

Dirent::Dirent(Directory* dir, const CString& name, FDATE date, FTIME time, unsigned long size,
               unsigned long mode)
    : entryName(name),
      entrySize(static_cast<unsigned int>(size)),
      packedDate(date),
      packedTime(time),
      entryMode(static_cast<unsigned int>(mode)),
      entrySizeHigh(static_cast<unsigned int>(static_cast<unsigned long long>(size) >> 32)),
      ownerDir(dir),
      cachedDate(nullptr),
      cachedTime(nullptr) {}

void Dirent::set(Directory* dir, const char* name, FDATE date, FTIME time,
                 const platform::EntrySize& size, unsigned long mode) {
    dropCache();
    entryName = name;
    entrySize = static_cast<unsigned int>(size.whole);
    packedDate = date;
    packedTime = time;
    entryMode = static_cast<unsigned int>(mode);
    entrySizeHigh = static_cast<unsigned int>(size.whole >> 32);
    ownerDir = dir;
}

Dirent::Dirent(const Dirent& other)
    : entryName(other.entryName),
      entrySize(other.entrySize),
      packedDate(other.packedDate),
      packedTime(other.packedTime),
      entryMode(other.entryMode),
      entrySizeHigh(other.entrySizeHigh),
      ownerDir(other.ownerDir),
      cachedDate(nullptr),
      cachedTime(nullptr) {}

Dirent& Dirent::operator=(const Dirent& other) {
    if (&other == this) return *this;
    dropCache();
    entryName = other.entryName;
    entrySize = other.entrySize;
    packedDate = other.packedDate;
    packedTime = other.packedTime;
    entryMode = other.entryMode;
    entrySizeHigh = other.entrySizeHigh;
    ownerDir = other.ownerDir;
    return *this;
}

Dirent::~Dirent() {
    dropCache();
}

int Dirent::operator<(const Dirent& other) {
    return compareNames(entryName, other.entryName) < 0;
}

int Dirent::operator>(const Dirent& other) {
    return compareNames(entryName, other.entryName) > 0;
}

int Dirent::operator==(const Dirent& other) {
    return compareNames(entryName, other.entryName) == 0;
}

}  // namespace tessel
