// Dirent: a directory entry, its packed stamp and its comparisons.
#include <cstdint>
#include <cstring>

#include "files/entry.h"
#include "tessel/dir.h"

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

}  // namespace

Dirent::Dirent()
    : entrySize(0),
      packedDate(tessel_detail::unpackDate(0)),
      packedTime(tessel_detail::unpackTime(0)),
      entryMode(0),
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
      ownerDir(dir),
      cachedDate(nullptr),
      cachedTime(nullptr) {}

void Dirent::set(Directory* dir, const char* name, FDATE date, FTIME time, unsigned long size,
                 unsigned long mode) {
    dropCache();
    entryName = name;
    entrySize = static_cast<unsigned int>(size);
    packedDate = date;
    packedTime = time;
    entryMode = static_cast<unsigned int>(mode);
    ownerDir = dir;
}

Dirent::Dirent(const Dirent& other)
    : entryName(other.entryName),
      entrySize(other.entrySize),
      packedDate(other.packedDate),
      packedTime(other.packedTime),
      entryMode(other.entryMode),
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
