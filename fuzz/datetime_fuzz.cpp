// SPDX-License-Identifier: MIT
// libFuzzer target: reads arbitrary bytes as date and time texts and checks
// that what they give is consistent: a date is valid exactly when the text
// tests valid, a valid date prints and reads back to itself with a month of
// 1 to 12, and a time prints and reads back to itself within one day. The
// readers' quick route (a scan for the library's own forms) must read the
// same fields as the searches through the static expressions, and leave the
// same match positions in all nine of them.
//
// Input: any bytes; the text is cut at the first NUL, as a CString holds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datetime/textforms.h"
#include "regexp/access.h"
#include "tessel/cstring.h"
#include "tessel/date.h"
#include "tessel/time.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

RegExp* const expressions[] = {&Time::timeFormat1,    &Time::timeFormat2,
                               &Time::timeFormat3,    &Time::timeFormat4,
                               &Date::ddmmyyFormat,   &Date::ddmmmyyFormat1,
                               &Date::ddmmmyyFormat2, &Date::ddmmmyyFormat3,
                               &Date::ddmmmyyFormat4};
const int expressionCount = sizeof expressions / sizeof expressions[0];

// What one route reads from a text, and the positions it leaves, each
// expression's starting from a place of its own in `before`.
struct Reading {
    detail::TimeFields time;
    detail::DateText date;
    const char* positions[2 * expressionCount];
};

char before[2 * expressionCount];

Reading readBy(const CString& text, detail::TextRoute route) {
    for (int i = 0; i < expressionCount; ++i)
        detail::RegExpAccess::recordAnchored(*expressions[i], before + i,
                                                    before + expressionCount + i);
    Reading r;
    r.time = detail::readTime(text, route);
    r.date = detail::readDate(text, route);
    for (int i = 0; i < expressionCount; ++i) {
        r.positions[2 * i] = expressions[i]->FirstMatchingChar();
        r.positions[2 * i + 1] = expressions[i]->LastMatchingChar();
    }
    return r;
}

void checkSameRoutes(const CString& text) {
    const Reading a = readBy(text, detail::TextRoute::plain);
    const Reading b = readBy(text, detail::TextRoute::chosen);
    check(a.time.hours == b.time.hours && a.time.minutes == b.time.minutes &&
          a.time.seconds == b.time.seconds && a.time.marker == b.time.marker);
    check(a.date.form == b.date.form && a.date.day == b.date.day &&
          a.date.month == b.date.month && a.date.year == b.date.year &&
          std::string(a.date.name) == b.date.name);
    for (int i = 0; i < 2 * expressionCount; ++i)
        check(a.positions[i] == b.positions[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes.c_str());
    check(detail::timeFormsInForce() && detail::dateFormsInForce());
    checkSameRoutes(text);

    const Date date(text);
    const int valid = Date::gIsValidDate(text);
    check(valid == (static_cast<short>(date) != 0));
    if (valid) {
        check(date.month() >= 1 && date.month() <= 12);
        check(Date(date.shortCString()) == date);
        check(date.longCString().length() == 17);
        check(date.monthStr().length() == 3 && date.dayStr().length() == 3);
    } else {
        check(date.shortCString().length() == 0 && date.longCString().length() == 0);
    }

    Date moved = date;
    moved += static_cast<short>(size * 977);
    if (static_cast<short>(moved) != 0) check(moved.month() >= 1 && moved.month() <= 12);
    (void)moved.longCString();

    const Time time(text);
    const long count = static_cast<long>(time);
    check(count >= 0 && count <= 99 * 3600 + 99 * 60 + 99);
    check(time.minutes() < 60 && time.seconds() < 60);
    if (count < 86400) check(static_cast<long>(Time(time.longCString())) == count);
    return 0;
}
