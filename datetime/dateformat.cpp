// SPDX-License-Identifier: MIT
// Date formatting: the short numeric form, the long form with weekday and
// ordinal day, the weekday and month names, and the ordinal suffix.
#include "datetime/calendar.h"
#include "datetime/printarea.h"
#include "datetime/settings.h"
#include "tessel/date.h"

namespace tessel {

namespace {

// The separator of the numeric form, passed to the format as a string.
const char separator[] = "-";

// ordinalSuffix(day): "st", "nd", "rd" or "th" for a day of the month.
const char* ordinalSuffix(int day) {
    switch (day) {
        case 1:
        case 21:
        case 31:
            return "st";
        case 2:
        case 22:
            return "nd";
        case 3:
        case 23:
            return "rd";
        default:
            return "th";
    }
}

// nameOfMonth(month): the month's entry in Date::monthName, or the empty
// text for a month outside 1 to 12 (which a valid date never holds) and for
// an entry a caller has set to null.
const char* nameOfMonth(int month) {
    if (month < 1 || month > detail::monthsInYear) return "";
    const char* name = Date::monthName[month - 1];
    return name ? name : "";
}

}  // namespace

Date::operator CString() const {
    return shortCString();
}

// Both forms print into a stack area, as sformat would print "%02d%s%02d%s%04d"
// and "%s %02d   %s %04d" (or their month-first and year-first orders).
CString Date::shortCString() const {
    if (dayNumber == 0) return CString();
    detail::PrintArea area;
    if (detail::dateOrder == 2) {
        area.number(yearNumber, 4);
        area.literal(separator);
        area.number(monthNumber, 2);
        area.literal(separator);
        area.number(dayOfMonth, 2);
        return area.result();
    }
    area.number(detail::dateOrder == 0 ? monthNumber : dayOfMonth, 2);
    area.literal(separator);
    area.number(detail::dateOrder == 0 ? dayOfMonth : monthNumber, 2);
    area.literal(separator);
    area.number(yearNumber, 4);
    return area.result();
}

// longCString leaves three blanks after the day and writes the suffix over
// the first two, as setTH does, so one blank follows it.
CString Date::longCString() const {
    if (dayNumber == 0) return CString();
    detail::PrintArea area;
    area.text(dayName[dayOfWeek() - 1]);
    area.literal(" ");
    const char* month = nameOfMonth(monthNumber);
    if (detail::dateOrder == 0) {
        area.text(month);
        area.literal(" ");
        area.number(dayOfMonth, 2);
        area.literal("   ");
        area.number(yearNumber, 4);
        area.overwrite(11, ordinalSuffix(dayOfMonth));
        return area.result();
    }
    area.number(dayOfMonth, 2);
    area.literal("   ");
    area.text(month);
    area.literal(" ");
    area.number(yearNumber, 4);
    area.overwrite(7, ordinalSuffix(dayOfMonth));
    return area.result();
}

CString Date::dayStr() const {
    return CString(dayName[dayOfWeek() - 1]);
}

CString Date::monthStr() const {
    if (dayNumber == 0) return CString();
    return CString(nameOfMonth(monthNumber));
}

// setTH writes both letters or neither: a position pair that does not lie
// within the text leaves it unchanged.
void Date::setTH(CString& text, int pos) const {
    if (pos < 1 || pos >= text.length()) return;
    const char* suffix = ordinalSuffix(dayOfMonth);
    text[pos] = suffix[0];
    text[pos + 1] = suffix[1];
}

}  // namespace tessel
