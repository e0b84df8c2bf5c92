// SPDX-License-Identifier: MIT
// Path names: the native separator, separator conversion and mergePath.
#include <cstdlib>
#include <cstring>

#include "files/pathtext.h"
#include "tessel/dir.h"

namespace tessel {

namespace {

// replaceAll(text, n, from, to): every from among the n bytes becomes to.
void replaceAll(char* text, size_t n, char from, char to) {
    char* end = text + n;
    for (char* p = text; p < end; ++p) {
        p = static_cast<char*>(std::memchr(p, from, static_cast<size_t>(end - p)));
        if (p == nullptr) return;
        *p = to;
    }
}

}  // namespace

namespace detail {

CString joinConverted(const PathPiece* pieces, int count, char to) {
    // Measure first: the length of each piece and where the text ends.
    size_t total = 0;
    int used = 0;
    size_t lengths[4];
    for (; used < count && used < 4; ++used) {
        lengths[used] = std::strlen(pieces[used].text);
        total += lengths[used];
        if (pieces[used].storedLength >= 0 &&
            lengths[used] < static_cast<size_t>(pieces[used].storedLength)) {
            ++used;
            break;
        }
    }
    if (to == '\0') {
        size_t before = 0;
        for (int k = 0; k < used; ++k) {
            const size_t at = std::strcspn(pieces[k].text, "\\/");
            if (at < lengths[k]) {
                total = before + at;
                break;
            }
            before += lengths[k];
        }
    }
    CString result(' ', static_cast<int>(total));
    // The value's own fresh buffer of total characters and a NUL.
    char* out = const_cast<char*>(static_cast<const char*>(result));
    size_t written = 0;
    for (int k = 0; k < used && written < total; ++k) {
        const size_t n = lengths[k] < total - written ? lengths[k] : total - written;
        std::memcpy(out + written, pieces[k].text, n);
        written += n;
    }
    // Within total there is no separator left when to is NUL.
    if (to != '\\') replaceAll(out, total, '\\', to);
    if (to != '/') replaceAll(out, total, '/', to);
    return result;
}

}  // namespace detail

namespace {

using detail::PathPiece;

// convert(path, from1, from2, to): a copy of path with every from1 and from2
// replaced by to, up to the first NUL. When to is NUL the text ends there,
// and the result's stored length is that of the shortened text.
CString convert(const CString& path, char from1, char from2, char to) {
    if (from1 == '\\' && from2 == '/') {
        const PathPiece piece = {path, -1};
        return detail::joinConverted(&piece, 1, to);
    }
    CString result = copyOf(path);
    char* text = const_cast<char*>(static_cast<const char*>(result));
    for (; *text != '\0'; ++text) {
        if (*text == from1 || *text == from2) {
            *text = to;
            if (to == '\0') return copyOf(result);
        }
    }
    return result;
}

}  // namespace

const char* pathSeparator() {
    const char* value = std::getenv("PATHSEP");
    return value != nullptr ? value : "\\";
}

void conv2NativePathSep(char* path) {
    if (path == nullptr) return;
    const char sep = pathSeparator()[0];
    for (char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            *p = sep;
            if (sep == '\0') break;
        }
    }
}

CString nativePathName(const CString& path) {
    return convert(path, '\\', '/', pathSeparator()[0]);
}

CString unixPathName(const CString& path) {
    return convert(path, '\\', '\\', '/');
}

CString dosPathName(const CString& path) {
    return convert(path, '/', '/', '\\');
}

CString mergePath(const CString& dir, const CString& name) {
    const char* sep = pathSeparator();
    const char* rest = name;
    if (rest[0] != '\0' && rest[0] == sep[0]) ++rest;
    const int n = dir.length();
    const char last[2] = {n > 0 ? dir[n] : '\0', '\0'};
    const bool joined = n > 0 && std::strcmp(last, sep) == 0;
    const PathPiece pieces[] = {{dir, n}, {joined ? "" : sep, -1}, {rest, -1}};
    return detail::joinConverted(pieces, 3, sep[0]);
}

}  // namespace tessel
