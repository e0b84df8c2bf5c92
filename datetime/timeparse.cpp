// SPDX-License-Identifier: MIT
// Time text: the four static time expressions, and Time(const CString&),
// which reads a text they recognise.
//
// A text is tested against the four expressions in order. While they hold
// the library's own patterns, one scan of the text tells which of them
// matches and reads its numbers; the positions the four searches would leave
// in the expressions are then recorded directly. Once a caller has given one
// of them another pattern (or flags), the searches run as written.
#include <cstdio>

#include "datetime/textforms.h"
#include "regexp/access.h"
#include "tessel/time.h"

namespace tessel {

namespace {

// The library's four patterns: one or two digits, one non-digit, one or two
// digits, [the same again,] [an am/pm marker].
const char* const patterns[4] = {
    "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$",
    "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$",
    "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[APap][mM]$",
    "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[APap][mM]$",
};

}  // namespace

// Constructed at load in this order, destroyed in the reverse order.
RegExp Time::timeFormat1(patterns[0], 0);
RegExp Time::timeFormat2(patterns[1], 0);
RegExp Time::timeFormat3(patterns[2], 0);
RegExp Time::timeFormat4(patterns[3], 0);

namespace detail {
namespace {

const int formCount = 4;
const long secondsPerMinute = 60;
const long secondsPerHour = 3600;

// The expressions in the order Time(text) tests them.
RegExp* const timeForms[formCount] = {&Time::timeFormat1, &Time::timeFormat2,
                                      &Time::timeFormat3, &Time::timeFormat4};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// quickScan(p, count, withMarker, values, marker): reads count numbers, each
// after one skipped character, then the marker character, as sscanf reads
// "%ld%*c%ld[%*c%ld][%c]", for text whose every number starts at once with
// a digit and has at most nine of them (the shape the time expressions
// accept). False, with nothing written, for any other text.
bool quickScan(const char* p, int count, bool withMarker, long* values, char& marker) {
    long read[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !*p++) return false;
        if (!isDigit(*p)) return false;
        long v = 0;
        for (int digits = 0; isDigit(*p); ++p) {
            if (++digits > 9) return false;
            v = v * 10 + (*p - '0');
        }
        read[i] = v;
    }
    if (withMarker && !*p) return false;
    for (int i = 0; i < count; ++i)
        values[i] = read[i];
    if (withMarker) marker = *p;
    return true;
}

// scanTime: the numbers (hours, minutes and, with count 3, seconds) and the
// marker of a recognised time text, read without sscanf when the text has
// the usual shape and by sscanf otherwise (a caller may have given the
// static expressions other patterns), with the same result either way.
void scanTime(const char* p, int count, bool withMarker, TimeFields& f) {
    long values[3] = {f.hours, f.minutes, f.seconds};
    if (quickScan(p, count, withMarker, values, f.marker)) {
        f.hours = values[0];
        f.minutes = values[1];
        if (count == 3) f.seconds = values[2];
        return;
    }
    if (count == 2 && !withMarker) std::sscanf(p, "%ld%*c%ld", &f.hours, &f.minutes);
    if (count == 3 && !withMarker) {
        std::sscanf(p, "%ld%*c%ld%*c%ld", &f.hours, &f.minutes, &f.seconds);
    }
    if (count == 2 && withMarker) std::sscanf(p, "%ld%*c%ld%c", &f.hours, &f.minutes, &f.marker);
    if (count == 3 && withMarker) {
        std::sscanf(p, "%ld%*c%ld%*c%ld%c", &f.hours, &f.minutes, &f.seconds, &f.marker);
    }
}

// searchedRead(text): every expression searches the text, in order; each
// that matches reads it (with a caller's patterns more than one may, and
// the last read wins).
TimeFields searchedRead(const CString& text) {
    TimeFields f;
    const char* p = text;
    if (text == Time::timeFormat1) scanTime(p, 2, false, f);
    if (text == Time::timeFormat2) scanTime(p, 3, false, f);
    if (text == Time::timeFormat3) scanTime(p, 2, true, f);
    if (text == Time::timeFormat4) scanTime(p, 3, true, f);
    return f;
}

// number(p, value): [0-9]\{1,2\} followed by an element that takes no
// digit: one or two digits and no third. Moves p past them.
bool number(const char*& p, long& value) {
    if (!isDigit(*p)) return false;
    value = *p++ - '0';
    if (isDigit(*p)) value = value * 10 + (*p++ - '0');
    return !isDigit(*p);
}

// isMarkerAtEnd(p): [APap][mM]$ matches at p.
bool isMarkerAtEnd(const char* p) {
    const char c = p[0];
    return (c == 'A' || c == 'P' || c == 'a' || c == 'p') && (p[1] == 'm' || p[1] == 'M') &&
           p[2] == '\0';
}

// scanForm(s, f, end): the form (1 to 4) of the library's patterns that the
// whole text s matches, 0 for none (the four exclude one another). For a
// match, f holds what the form's reader reads and end the end of the match,
// the end of s. A separator, [^0-9], is any byte but NUL and the digits,
// and number() leaves p before a byte that is no digit.
int scanForm(const char* s, TimeFields& f, const char*& end) {
    const char* p = s;
    long hours = 0;
    long minutes = 0;
    long seconds = 0;
    if (!number(p, hours) || *p++ == '\0') return 0;
    if (!number(p, minutes)) return 0;
    int form = 0;
    if (*p == '\0') {
        form = 1;
    } else if (isMarkerAtEnd(p)) {
        form = 3;
    } else {
        ++p;
        if (!number(p, seconds)) return 0;
        if (*p == '\0')
            form = 2;
        else if (isMarkerAtEnd(p))
            form = 4;
        else
            return 0;
    }
    f.hours = hours;
    f.minutes = minutes;
    f.seconds = seconds;
    if (form >= 3) {
        f.marker = *p;
        p += 2;
    }
    end = p;
    return form;
}

const Forms<formCount>& forms() {
    static const Forms<formCount> own(timeForms, patterns);
    return own;
}

}  // namespace

bool timeFormsInForce() {
    return forms().inForce();
}

TimeFields readTime(const CString& text, TextRoute route) {
    const Forms<formCount>& own = forms();
    const char* s = text;
    if (route == TextRoute::plain || !s || !own.inForce()) return searchedRead(text);
    TimeFields f;
    const char* end = nullptr;
    const int form = scanForm(s, f, end);
    // All four searches are made.
    own.record(s, formCount, form - 1, end);
    return f;
}

}  // namespace detail

// The count is formed modulo 2^32 in unsigned arithmetic: numbers read from
// a caller's own patterns can be as large as a long holds (a 32-bit long on
// 64-bit Windows), and a signed product would overflow. Within range the
// result is the plain sum.
Time::Time(const CString& text) {
    using namespace detail;
    TimeFields f = readTime(text);
    if ((f.marker == 'p' || f.marker == 'P') && f.hours < 12) f.hours += 12;
    if ((f.marker == 'a' || f.marker == 'A') && f.hours == 12) f.hours = 0;
    const unsigned long long count =
        static_cast<unsigned long long>(f.minutes) * secondsPerMinute +
        static_cast<unsigned long long>(f.seconds) +
        static_cast<unsigned long long>(f.hours) * secondsPerHour;
    totalSeconds = static_cast<int32_t>(static_cast<uint32_t>(count));
}

}  // namespace tessel
