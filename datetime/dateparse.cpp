// SPDX-License-Identifier: MIT
// Date parsing: the five static date expressions, the readers of the forms
// they accept, the month-name lookup and the validity tests on text.
//
// A text is first matched as a whole against the expressions, numeric form
// first, then the four month-name forms in order; the first that matches
// decides how its numbers and month name are read. One scan of the text
// tells which of the library's own forms it is in; while the expressions
// the searches would try hold the library's own patterns, that is what they
// would find, and the positions they would leave are recorded directly.
// Once a caller has changed one of them, the searches run as written.
// Since the form has already fixed the shape of the text, reading is a walk
// over it: a digit run, one skipped character, and so on.
#include <cctype>

#include "datetime/calendar.h"
#include "datetime/settings.h"
#include "datetime/textforms.h"
#include "regexp/opcodes.h"
#include "tessel/date.h"

namespace tessel {

namespace {

// The library's five patterns, numeric form first.
const char* const patterns[5] = {
    "^[0-9]\\{1,\\}[^0-9][0-9]\\{1,\\}[^0-9][0-9]\\{1,\\}$",
    "^[0-9]\\{1,\\}[nstr]\\{1\\}[dht]\\{1\\} [a-zA-Z]\\{3\\} [0-9]\\{1,\\}$",
    "^[0-9]\\{1,\\} [a-zA-Z]\\{3\\} [0-9]\\{1,\\}$",
    "^[a-zA-Z]\\{3\\} [0-9]\\{1,\\}[nstr]\\{1\\}[dht]\\{1\\} [0-9]\\{1,\\}$",
    "^[a-zA-Z]\\{3\\} [0-9]\\{1,\\} [0-9]\\{1,\\}$",
};

}  // namespace

// Constructed at load in this order, destroyed in the reverse order.
RegExp Date::ddmmyyFormat(patterns[0], 0);
RegExp Date::ddmmmyyFormat1(patterns[1], 0);
RegExp Date::ddmmmyyFormat2(patterns[2], 0);
RegExp Date::ddmmmyyFormat3(patterns[3], 0);
RegExp Date::ddmmmyyFormat4(patterns[4], 0);

namespace {

using detail::DateText;

const int formCount = 5;

// The expressions in the order a text is tested against them; a form is
// known by its place here, and formCount stands for none.
RegExp* const dateForms[formCount] = {&Date::ddmmyyFormat, &Date::ddmmmyyFormat1,
                                      &Date::ddmmmyyFormat2, &Date::ddmmmyyFormat3,
                                      &Date::ddmmmyyFormat4};
enum { numericForm = 0, suffixedDayForm, dayForm, suffixedMonthForm, monthForm };

// Largest number a 16-bit field holds; longer digit runs stop there.
const int largestNumber = 32767;

// What a text holds in the order it stands: its numbers and, in a
// month-name form, where the name starts.
struct Pieces {
    short numbers[3] = {0, 0, 0};
    int count = 0;
    const char* name = nullptr;

    void add(short n) {
        if (count < 3) numbers[count++] = n;
    }
};

// fromPieces(form, pieces): the day, month (or month name) and year of a
// text in the form numbered form; the numeric form's numbers stand in the
// order dateOrder gives, the others' are the day, then the year.
DateText fromPieces(int form, const Pieces& in) {
    DateText r;
    if (form == numericForm) {
        r.form = DateText::numeric;
        const short first = in.numbers[0];
        const short second = in.numbers[1];
        const short third = in.numbers[2];
        switch (detail::dateOrder) {
            case 0:
                r.month = first, r.day = second, r.year = third;
                break;
            case 1:
                r.day = first, r.month = second, r.year = third;
                break;
            default:
                r.year = first, r.month = second, r.day = third;
                break;
        }
    } else if (form < formCount) {
        r.form = DateText::named;
        r.day = in.numbers[0];
        r.year = in.numbers[1];
        for (int i = 0; i < 3 && in.name && in.name[i]; ++i)
            r.name[i] = in.name[i];
    }
    return r;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Scanner: reads a text the way sscanf reads it with the date formats, one
// directive at a time. The first conversion that fails (no number where
// "%hd" wants one, the end of the text where "%*c" or "%3c" wants a
// character) ends the reading: nothing after it is read, and what it would
// have given keeps its starting value.
class Scanner {
  public:
    explicit Scanner(const char* text) : p(text) {}

    // number(in): "%hd". Leading white space is passed, a sign + or - may
    // come next, and then at least one digit must. The value saturates at
    // the ends of the 16-bit range instead of wrapping: a run of any length
    // is read without overflow, and a number too large for a field gives one
    // that no day, month or year of the range accepts (never one that wraps
    // into it, as 65543 would into 7).
    void number(Pieces& in) {
        if (stopped) return;
        blanks();
        const char* q = p;
        const bool negative = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (!isDigit(*q)) {
            stopped = true;
            return;
        }
        int magnitude = 0;
        for (; isDigit(*q); ++q) {
            magnitude = magnitude * 10 + (*q - '0');
            if (magnitude > largestNumber + 1) magnitude = largestNumber + 1;
        }
        p = q;
        if (!negative && magnitude > largestNumber) magnitude = largestNumber;
        in.add(static_cast<short>(negative ? -magnitude : magnitude));
    }

    // skipOne(): "%*c", one character of any kind.
    void skipOne() {
        if (stopped) return;
        if (!*p) {
            stopped = true;
            return;
        }
        ++p;
    }

    // blanks(): a blank of the format, which passes any white space, none
    // included, and never fails.
    void blanks() {
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    }

    // name(in): "%3c", the next three characters as they are. As the C
    // library reads it, a text that ends sooner gives the characters it has
    // (and nothing after them can be read).
    void name(Pieces& in) {
        if (stopped) return;
        if (!*p) {
            stopped = true;
            return;
        }
        in.name = p;
        for (int i = 0; i < 3; ++i, ++p)
            if (!*p) {
                stopped = true;
                return;
            }
    }

  private:
    const char* p;
    bool stopped = false;
};

// readForm(p, form): what the text p holds in the form numbered form, read
// as the form's scanning format reads it, whatever the pattern that matched
// (a caller's pattern may let blanks, signs or missing numbers through).
DateText readForm(const char* p, int form) {
    Pieces in;
    Scanner scan(p);
    switch (form) {
        case numericForm:  // "%hd%*c%hd%*c%hd"
            scan.number(in);
            scan.skipOne();
            scan.number(in);
            scan.skipOne();
            scan.number(in);
            break;
        case suffixedDayForm:  // 7th Jan 1980: "%hd%*c%*c %3c %hd"
        case dayForm:          // 7 Jan 1980: "%hd %3c %hd"
            scan.number(in);
            if (form == suffixedDayForm) {
                scan.skipOne();
                scan.skipOne();
            }
            scan.blanks();
            scan.name(in);
            scan.blanks();
            scan.number(in);
            break;
        case suffixedMonthForm:  // Jan 7th 1980: "%3c %hd%*c%*c %hd"
        case monthForm:          // Jan 7 1980: "%3c %hd %hd"
            scan.name(in);
            scan.blanks();
            scan.number(in);
            if (form == suffixedMonthForm) {
                scan.skipOne();
                scan.skipOne();
            }
            scan.blanks();
            scan.number(in);
            break;
        default:
            break;
    }
    return fromPieces(form, in);
}

// searchedForm(text): the first expression that matches text, as the
// searches find it.
int searchedForm(const CString& text) {
    for (int i = 0; i < formCount; ++i)
        if (text == *dateForms[i]) return i;
    return formCount;
}

// digits(p, in): [0-9]\{1,\} followed by an element that takes no digit: a
// run of one digit up to the occurrences an open count allows, and no digit
// after it. Moves p past the run and adds its number to in, as
// Scanner::number reads it.
bool digits(const char*& p, Pieces& in) {
    const char* start = p;
    int value = 0;
    for (; isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > largestNumber) value = largestNumber;
    }
    in.add(static_cast<short>(value));
    const long n = static_cast<long>(p - start);
    return n >= 1 && n <= 1 + detail::openCountExtra;
}

// suffix(p): [nstr]\{1\}[dht]\{1\}, moving p past it.
bool suffix(const char*& p) {
    const char a = p[0];
    if (!(a == 'n' || a == 's' || a == 't' || a == 'r')) return false;
    const char b = p[1];  // read only after a letter, never past the NUL
    if (!(b == 'd' || b == 'h' || b == 't')) return false;
    p += 2;
    return true;
}

// monthName(p, in): [a-zA-Z]\{3\} followed by a blank, moving p past
// both; in keeps where the name starts.
bool monthName(const char*& p, Pieces& in) {
    in.name = p;
    for (int i = 0; i < 3; ++i, ++p) {
        const char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return *p++ == ' ';
}

// scanForm(s, end, in): the first of the library's five forms that the
// whole text s matches (formCount for none), and for a match the end of s
// and what s holds. A separator, [^0-9], is any byte but NUL and the
// digits, and digits() leaves p before a byte that is no digit.
int scanForm(const char* s, const char*& end, Pieces& in) {
    const char* p = s;
    if (isDigit(*p)) {  // the numeric form and the two that start with the day
        if (!digits(p, in)) return formCount;
        const char* const run = p;
        if (*p != '\0') {  // the numeric form
            ++p;
            if (digits(p, in) && *p++ != '\0' && digits(p, in) && *p == '\0') {
                end = p;
                return numericForm;
            }
        }
        p = run;
        in.count = 1;
        const int form = suffix(p) ? suffixedDayForm : dayForm;
        if (*p++ == ' ' && monthName(p, in) && digits(p, in) && *p == '\0') {
            end = p;
            return form;
        }
        return formCount;
    }
    if (monthName(p, in) && digits(p, in)) {  // the two that start with the month
        const int form = suffix(p) ? suffixedMonthForm : monthForm;
        if (*p++ == ' ' && digits(p, in) && *p == '\0') {
            end = p;
            return form;
        }
    }
    return formCount;
}

const detail::Forms<formCount>& forms() {
    static const detail::Forms<formCount> own(dateForms, patterns);
    return own;
}

}  // namespace

namespace detail {

bool dateFormsInForce() {
    return forms().inForce();
}

DateText readDate(const CString& text, TextRoute route) {
    const char* s = text;
    if (route != TextRoute::plain && s) {
        const char* end = nullptr;
        Pieces in;
        const int form = scanForm(s, end, in);
        // The searches stop at the first that matches: only the expressions
        // up to that one need to be the library's own.
        const int tried = form < formCount ? form + 1 : formCount;
        const Forms<formCount>& own = forms();
        if (own.inForce(tried)) {
            own.record(s, tried, form, end);
            return fromPieces(form, in);
        }
    }
    return readForm(s, searchedForm(text));
}

}  // namespace detail

namespace {

// sameIgnoringCase(a, b): the whole strings are equal when letters are
// compared without regard to case.
int sameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = std::toupper(static_cast<unsigned char>(*a));
        const int cb = std::toupper(static_cast<unsigned char>(*b));
        if (ca != cb) return 0;
        if (ca == 0) return 1;
    }
}

}  // namespace

namespace detail {

int nameNumber(const char* name, const char* const* table, int entries) {
    if (!name) return 0;
    for (int i = 0; i < entries; ++i) {
        const char* entry = table[i];
        if (entry && sameIgnoringCase(name, entry)) return i + 1;
    }
    return 0;
}

}  // namespace detail

namespace {

// monthOf(name): the month Date::monthName gives name, 0 for none.
short monthOf(const char* name) {
    return static_cast<short>(
        detail::nameNumber(name, Date::monthName, detail::monthsInYear));
}

}  // namespace

Date::Date(short day, const char* name, short year) : Date(day, monthOf(name), year) {}

Date::Date(const CString& text) : Date() {
    const DateText r = detail::readDate(text);
    if (r.form == DateText::numeric) {
        *this = Date(r.day, r.month, r.year);
    } else if (r.form == DateText::named) {
        *this = Date(r.day, r.name, r.year);
    }
}

int Date::gIsValidDate(const CString& text) {
    const DateText r = detail::readDate(text);
    if (r.form == DateText::numeric) return gIsValidDate(r.day, r.month, r.year);
    if (r.form == DateText::named) return gIsValidDate(r.day, r.name, r.year);
    return 0;
}

int Date::gIsValidDate(short day, const char* name, short year) {
    const short month = monthOf(name);
    return month != 0 && gIsValidDate(day, month, year);
}

}  // namespace tessel
