// PrintArea: where a date or a time prints its text, on the stack, before it
// becomes a CString.
#ifndef TESSEL_DATETIME_PRINTAREA_H
#define TESSEL_DATETIME_PRINTAREA_H

#include <cstring>
#include <string>

#include "tessel/cstring.h"

namespace tessel_detail {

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
    // number(value, width): appends value as "%0<width>d" prints it: a minus
    // sign for a negative value, then zeros up to width characters in all.
    void number(long value, int width) {
        if (value >= 0 && value < 100 && width == 2 && used + 2 < sizeof local) {
            local[used++] = static_cast<char>('0' + value / 10);
            local[used++] = static_cast<char>('0' + value % 10);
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

}  // namespace tessel_detail

#endif  // TESSEL_DATETIME_PRINTAREA_H
