// SPDX-License-Identifier: MIT
// PrintArea: where a date or a time prints its text, on the stack, before it
// becomes a CString.
#ifndef TESSEL_DATETIME_PRINTAREA_H
#define TESSEL_DATETIME_PRINTAREA_H

#include <cstring>
#include <string>

#include "tessel/cstring.h"

namespace tessel {

namespace detail {

// The texts are those sformat would make of "%s" and "%0Nd": the area moves
// to the heap only when a caller's long name in Date::dayName or monthName
// outgrows it, and the result is cut to 2047 characters as sformat cuts it.
class PrintArea {
  public:
    PrintArea() { local[0] = '\0'; }

    // text(s): appends s; a null s appends nothing.
    void text(const char* s) {
        if (s) put(s, std::strlen(s));
    }
    // literal("..."): appends a text whose length is known where it is
    // written.
    template <size_t N>
    void literal(const char (&s)[N]) {
        put(s, N - 1);
    }
    // overwrite(pos, two): writes the two characters at the 1-based
    // positions pos and pos + 1 of the text as result() gives it, both or
    // neither (when they do not both lie within it).
    void overwrite(int pos, const char* two) {
        const size_t length = used > longestText ? longestText : used;
        if (pos < 1 || static_cast<size_t>(pos) >= length) return;
        char* s = spilled ? &spill[0] : local;
        s[pos - 1] = two[0];
        s[pos] = two[1];
    }
    // number(value, width): appends value as "%0<width>d" prints it: a minus
    // sign for a negative value, then zeros up to width characters in all.
    void number(long value, int width) {
        // The usual case: a number that fits its width exactly.
        if (value >= 0 && (width == 2 || width == 4) && value < (width == 2 ? 100 : 10000) &&
            used + static_cast<size_t>(width) < sizeof local) {
            for (int i = width - 1; i >= 0; --i, value /= 10)
                local[used + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
            used += static_cast<size_t>(width);
            local[used] = '\0';
            return;
        }
        char digits[24];
        int k = 0;
        unsigned long u = value < 0 ? 0ul - static_cast<unsigned long>(value)
                                    : static_cast<unsigned long>(value);
        do {
            digits[k++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        char out[48];
        int n = 0;
        if (value < 0) out[n++] = '-';
        for (int zeros = width - n - k; zeros > 0 && n < 24; --zeros)
            out[n++] = '0';
        while (k > 0)
            out[n++] = digits[--k];
        put(out, static_cast<size_t>(n));
    }
    // result(): the text as a new CString, cut to its first 2047 characters.
    CString result() {
        char* s = spilled ? &spill[0] : local;
        if (used > longestText) s[longestText] = '\0';
        return CString(s);
    }

  private:
    void put(const char* s, size_t n) {
        if (!spilled && used + n < sizeof local) {
            std::memcpy(local + used, s, n);
            used += n;
            local[used] = '\0';
            return;
        }
        if (!spilled) {
            spill.assign(local, used);
            spilled = true;
        }
        spill.append(s, n);
        used += n;
    }

    // sformat's area holds 2048 bytes, the NUL included.
    static const size_t longestText = 2047;
    char local[64];
    size_t used = 0;
    bool spilled = false;
    std::string spill;  // empty, and allocating nothing, until needed
};

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_DATETIME_PRINTAREA_H
