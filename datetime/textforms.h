// SPDX-License-Identifier: MIT
// Internal interface of the date and time readers: which form a text is in,
// found by searching the static expressions or by a scan that gives the
// same answer, and what the text holds.
#ifndef TESSEL_DATETIME_TEXTFORMS_H
#define TESSEL_DATETIME_TEXTFORMS_H

#include "regexp/access.h"
#include "tessel/cstring.h"
#include "tessel/regexp.h"

namespace tessel {

namespace detail {

// Forms<N>: a reader's N static expressions, in the order it tries them,
// beside what copies of them, as the library builds them, hold. The copies
// are made once and never destroyed, so that they outlive every static
// object that might still read a text.
template <int N>
class Forms {
  public:
    Forms(RegExp* const (&statics)[N], const char* const (&patterns)[N]) : statics(statics) {
        for (int i = 0; i < N; ++i) {
            copies[i] = new RegExp(patterns[i], 0);
            own[i] = RegExpAccess::referenceOf(*copies[i]);
        }
    }

    // inForce(count): each of the first count static expressions (all of
    // them by default) holds the library's own program and flags, so that a
    // scan for the library's forms tells what their searches would find.
    bool inForce(int count = N) const {
        for (int i = 0; i < count && i < N; ++i)
            if (!RegExpAccess::sameAs(*statics[i], own[i])) return false;
        return true;
    }

    // record(text, tried, matched, end): leaves in the first `tried`
    // expressions what their searches of text leave (all of them are
    // anchored): each its start at text, and the one numbered matched (0
    // first; any other number for none) its end at end.
    void record(const char* text, int tried, int matched, const char* end) const {
        for (int i = 0; i < tried && i < N; ++i)
            RegExpAccess::recordAnchored(*statics[i], text, i == matched ? end : nullptr);
    }

  private:
    RegExp* const* statics;
    const RegExp* copies[N];
    RegExpAccess::Reference own[N];
};

// How a reader recognises a text. Both routes give the same fields and leave
// the same match positions in every static expression; tests compare them.
enum class TextRoute {
    chosen,  // as the library reads: a scan while the expressions are the
             // library's own, the searches once a caller has changed one
    plain,   // a search through each expression in turn
};

// What a time text holds, before the marker is applied: the numbers of the
// form that matched (0 for those it lacks, all 0 when none did) and its
// marker letter (NUL without one).
struct TimeFields {
    long hours = 0;
    long minutes = 0;
    long seconds = 0;
    char marker = '\0';
};

// readTime(text, route): the fields of text as Time(const CString&) reads
// them, after testing text against the four time expressions in order.
TimeFields readTime(const CString& text, TextRoute route = TextRoute::chosen);

// timeFormsInForce(): the four time expressions hold the library's own
// programs and flags, so that the chosen route scans.
bool timeFormsInForce();

// What a date text holds. Day, month and year start at 0 and the month name
// empty, as the validity test on text requires.
struct DateText {
    enum Form { none, numeric, named };
    Form form = none;
    short day = 0;
    short month = 0;
    short year = 0;
    char name[4] = {0, 0, 0, 0};
};

// readDate(text, route): what text holds in the first of the five date
// forms that it matches, numeric form first.
DateText readDate(const CString& text, TextRoute route = TextRoute::chosen);

// nameNumber(name, table, entries): 1 to entries for the first of table[0]
// to table[entries - 1] that equals name when letters are compared without
// regard to case (the month-name lookup, over Date::monthName and 12); 0
// when none does or name is null. A null entry names nothing, and nothing
// past the last entry is read.
int nameNumber(const char* name, const char* const* table, int entries);

// dateFormsInForce(): the five date expressions hold the library's own
// programs and flags, so that the chosen route scans.
bool dateFormsInForce();

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_DATETIME_TEXTFORMS_H
