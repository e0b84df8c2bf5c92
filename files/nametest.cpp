// SPDX-License-Identifier: MIT
// NameTest: direct tests of the wildcards "*" and "*TAIL", the expression
// for the rest.
#include "files/nametest.h"

#include <cstring>

namespace tessel {

namespace detail {

namespace {

// A byte the wildcard translation copies into the expression as itself and
// the expression matches as itself (letters without case).
bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-' || c == '~';
}

unsigned char upper(unsigned char c) {
    return static_cast<unsigned>(c - 'a') < 26u ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

}  // namespace

NameTest::NameTest(RegExp& expr) : re(&expr), kind(expression), tailLength(0), tail() {}

NameTest::NameTest(const CString& wildcard, RegExp& expr) : NameTest(expr) {
    const char* w = wildcard;
    if (w == nullptr || w[0] != '*') return;
    const size_t n = std::strlen(w + 1);
    if (n >= tailCapacity) return;
    for (size_t i = 0; i < n; ++i) {
        if (!isPlain(w[1 + i])) return;
        tail[i] = upper(static_cast<unsigned char>(w[1 + i]));
    }
    tailLength = n;
    kind = n == 0 ? anyName : withTail;
}

bool NameTest::operator()(const char* name) const {
    if (kind == expression) return *re == name;
    const size_t n = std::strlen(name);
    if (kind == withTail) {
        // Most names are ruled out by their last bytes.
        if (n < tailLength) return false;
        const unsigned char* end = reinterpret_cast<const unsigned char*>(name) + n - tailLength;
        for (size_t i = 0; i < tailLength; ++i)
            if (upper(end[i]) != tail[i]) return false;
    }
    // The tail holds none of \ / :, so the whole name must not either.
    return std::strcspn(name, "\\/:") == n;
}

}  // namespace detail

}  // namespace tessel
