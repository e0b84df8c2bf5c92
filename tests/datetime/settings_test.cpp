// SPDX-License-Identifier: MIT
// Tests of the text forms that depend on the build-time settings: the
// numeric date form (read and printed), the long date form and the printed
// clock. This file is compiled once per configuration; TESSEL_DATE_ORDER and
// TESSEL_CLOCK_HOURS tell it which one the library under test was built with.
#include <gtest/gtest.h>

#include <string>

#include "tessel/date.h"
#include "tessel/time.h"

#if !defined(TESSEL_DATE_ORDER) || !defined(TESSEL_CLOCK_HOURS)
#error "settings_test.cpp needs TESSEL_DATE_ORDER and TESSEL_CLOCK_HOURS"
#endif

namespace {

// Indexes the three-column tables below: 0 reads and prints month-day-year, 1 day-month-year and 2
// year-month-day, so any other value would index past each `want`, `shortForm` and `longForm`
// array.
const int order = TESSEL_DATE_ORDER;
const int clockHours = TESSEL_CLOCK_HOURS;
// Column 0 holds the 12-hour texts and column 1 the 24-hour ones; any build value other than 12
// selects the 24-hour column here.
const int clockColumn = clockHours == 12 ? 0 : 1;

// The fields are in the argument order of `Date(day, month, year)`, and a zero year is what marks
// a case as invalid.
struct Day {
    short day, month, year;  // 0, 0, 0: the invalid date
};

// Each numeric text read under the three orders (month-day-year,
// day-month-year, year-month-day).
TEST(DateOrderTest, NumericTextsFollowTheOrder) {
    // `want` holds one expected result per date order, so the same text can be valid under one
    // order and invalid under the others.
    struct Case {
        const char* text;
        Day want[3];
    };
    const Day none = {0, 0, 0};
    const Case cases[] = {
        {"07-01-1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"01-07-1980", {{7, 1, 1980}, {1, 7, 1980}, none}},
        {"1980-01-07", {none, none, {7, 1, 1980}}},
        {"7/1/1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"7.1.1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"7x1y1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"7 1 1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"007-001-1980", {{1, 7, 1980}, {7, 1, 1980}, none}},
        {"1980/1/007", {none, none, {7, 1, 1980}}},
        {"29-02-2000", {none, {29, 2, 2000}, none}},
        {"02-29-2000", {{29, 2, 2000}, none, none}},
        {"2000-02-29", {none, none, {29, 2, 2000}}},
        {"2001-02-29", {none, none, none}},
        {"29-02-1999", {none, none, none}},
        {"31-04-2000", {none, none, none}},
        {"1-1-1969", {none, none, none}},
        {"1-1-2059", {none, none, none}},
        {"07-01-80", {none, none, none}},
        {"31-12-2058", {none, {31, 12, 2058}, none}},
        {"12-31-2058", {{31, 12, 2058}, none, none}},
        {"2058-12-31", {none, none, {31, 12, 2058}}},
        {"7-1-1980 ", {none, none, none}},
        {"7--1-1980", {none, none, none}},
        {"7-1", {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' with date order " + std::to_string(order));
        // For example, "07-01-1980" gives {1, 7, 1980} under order 0 (July 1st) and {7, 1, 1980}
        // under order 1, but no date under order 2, which needs the year first.
        const Day& want = c.want[order];
        const Date d{CString(c.text)};
        if (want.year) {
            EXPECT_EQ(d, Date(want.day, want.month, want.year));
            // The short value of a Date is its day number, which is 0 only for the invalid date.
            EXPECT_NE(static_cast<short>(d), 0);
            EXPECT_EQ(Date::gIsValidDate(CString(c.text)), 1);
        } else {
            EXPECT_EQ(static_cast<short>(d), 0);
            EXPECT_EQ(Date::gIsValidDate(CString(c.text)), 0);
        }
    }
}

// An invalid numeric text keeps the fields of the three-number rule, which
// depend on where the order puts the year.
TEST(DateOrderTest, InvalidNumericTextKeepsItsFields) {
    // Under orders 0 and 1 the month and year fields are filled even though 13 is no month. Under
    // order 2 no year stands first, so both fields stay 0.
    const Date d{CString("13-13-2000")};
    EXPECT_EQ(static_cast<short>(d), 0);
    EXPECT_EQ(d.year(), order == 2 ? 0 : 2000);
    EXPECT_EQ(d.month(), order == 2 ? 0 : 13);
}

TEST(DateOrderTest, ShortAndLongForms) {
    struct Case {
        Date date;
        const char* shortForm[3];
        const char* longForm[3];
    };
    const Case cases[] = {
        {Date(7, 1, 1980),
         {"01-07-1980", "07-01-1980", "1980-01-07"},
         {"Mon Jan 07th 1980", "Mon 07th Jan 1980", "Mon 07th Jan 1980"}},
        {Date(1, 1, 1980),
         {"01-01-1980", "01-01-1980", "1980-01-01"},
         {"Tue Jan 01st 1980", "Tue 01st Jan 1980", "Tue 01st Jan 1980"}},
        {Date(11, 1, 1980),
         {"01-11-1980", "11-01-1980", "1980-01-11"},
         {"Fri Jan 11th 1980", "Fri 11th Jan 1980", "Fri 11th Jan 1980"}},
        {Date(22, 1, 1980),
         {"01-22-1980", "22-01-1980", "1980-01-22"},
         {"Tue Jan 22nd 1980", "Tue 22nd Jan 1980", "Tue 22nd Jan 1980"}},
        {Date(3, 5, 1995),
         {"05-03-1995", "03-05-1995", "1995-05-03"},
         {"Wed May 03rd 1995", "Wed 03rd May 1995", "Wed 03rd May 1995"}},
        {Date(31, 12, 2058),
         {"12-31-2058", "31-12-2058", "2058-12-31"},
         {"Tue Dec 31st 2058", "Tue 31st Dec 2058", "Tue 31st Dec 2058"}},
        {Date(1, 1, 1970),
         {"01-01-1970", "01-01-1970", "1970-01-01"},
         {"Thu Jan 01st 1970", "Thu 01st Jan 1970", "Thu 01st Jan 1970"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.longForm[1]) + " with date order " + std::to_string(order));
        // Converting to CString must give the same short form that `shortCString()` prints.
        const CString asText = c.date;
        EXPECT_STREQ(asText, c.shortForm[order]);
        EXPECT_STREQ(c.date.shortCString(), c.shortForm[order]);
        EXPECT_STREQ(c.date.longCString(), c.longForm[order]);
    }
}

TEST(DateOrderTest, ShortFormReadsBackForEveryDay) {
    // Each day number in the range is printed and read back. `ASSERT` stops at the first mismatch,
    // so a broken build reports one day instead of thousands.
    for (int n = 1; n <= 32507; ++n) {
        const Date d(static_cast<short>(n));
        const CString text = d.shortCString();
        ASSERT_EQ(Date(text), d) << "day number " << n << ", text " << text;
        ASSERT_EQ(Date::gIsValidDate(text), 1) << text;
    }
}

// The short form drops the seconds. The 12-hour form shows hours 0 and 12 as 12 and adds an am or
// pm marker.
TEST(ClockTest, ShortAndLongForms) {
    struct Case {
        Time time;
        const char* shortForm[2];  // 12-hour clock, 24-hour clock
        const char* longForm[2];
    };
    const Case cases[] = {
        {Time(), {"12:00am", "00:00"}, {"12:00:00am", "00:00:00"}},
        {Time(0, 5, 9), {"12:05am", "00:05"}, {"12:05:09am", "00:05:09"}},
        {Time(0, 59, 59), {"12:59am", "00:59"}, {"12:59:59am", "00:59:59"}},
        {Time(1, 0, 0), {"01:00am", "01:00"}, {"01:00:00am", "01:00:00"}},
        {Time(7, 5, 9), {"07:05am", "07:05"}, {"07:05:09am", "07:05:09"}},
        {Time(11, 59, 59), {"11:59am", "11:59"}, {"11:59:59am", "11:59:59"}},
        {Time(12, 0, 0), {"12:00pm", "12:00"}, {"12:00:00pm", "12:00:00"}},
        {Time(12, 59, 59), {"12:59pm", "12:59"}, {"12:59:59pm", "12:59:59"}},
        {Time(13, 0, 0), {"01:00pm", "13:00"}, {"01:00:00pm", "13:00:00"}},
        {Time(19, 5, 9), {"07:05pm", "19:05"}, {"07:05:09pm", "19:05:09"}},
        {Time(23, 59, 59), {"11:59pm", "23:59"}, {"11:59:59pm", "23:59:59"}},
        // Outside one day the parts are printed as they are.
        {Time(25, 0, 0), {"13:00pm", "25:00"}, {"13:00:00pm", "25:00:00"}},
        {Time(100, 39, 0), {"88:39pm", "100:39"}, {"88:39:00pm", "100:39:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.longForm[1]) + " on the " + std::to_string(clockHours) +
                     "-hour clock");
        // Converting a Time to CString must equal its short form.
        const CString asText = c.time;
        EXPECT_STREQ(asText, c.shortForm[clockColumn]);
        EXPECT_STREQ(c.time.shortCString(), c.shortForm[clockColumn]);
        EXPECT_STREQ(c.time.longCString(), c.longForm[clockColumn]);
    }
}

// The short form reads back without its seconds, the long form whole.
TEST(ClockTest, FormsReadBackForEverySecond) {
    // Covers every second of one day, starting from the zero `Time()`. The short text carries no
    // seconds, so for example count 3725 must read back as 3720.
    for (int count = 0; count < 86400; ++count) {
        Time t;
        t += count;
        const CString shortText = t.shortCString();
        const CString longText = t.longCString();
        ASSERT_EQ(static_cast<long>(Time(shortText)), count - count % 60) << shortText;
        ASSERT_EQ(static_cast<long>(Time(longText)), count) << longText;
    }
}

// The printed forms are the texts of the printf formats they follow, for
// every valid date and for times well beyond one day.
TEST(PrintedFormTest, DatesAreTheTextsOfTheirFormats) {
    // Every year, month and day up to 31 is tried, and combinations that are not dates, such as 31
    // April, are skipped by the three-number `gIsValidDate`.
    for (short y = 1970; y <= 2058; ++y) {
        for (short m = 1; m <= 12; ++m) {
            for (short d = 1; d <= 31; ++d) {
                if (!Date::gIsValidDate(d, m, y)) continue;
                const Date date(d, m, y);
                const CString shortWant =
                    order == 0 ? sformat("%02d%s%02d%s%04d", m, "-", d, "-", y)
                    : order == 1 ? sformat("%02d%s%02d%s%04d", d, "-", m, "-", y)
                                 : sformat("%04d%s%02d%s%02d", y, "-", m, "-", d);
                // `dayOfWeek()` counts from 1, while `dayName` is indexed from 0.
                const char* weekday = Date::dayName[date.dayOfWeek() - 1];
                // The three spaces after the day leave room for the two-letter suffix and its
                // following space. `setTH` fills them, given a position that depends on whether
                // the day comes before or after the month name.
                CString longWant =
                    order == 0
                        ? sformat("%s %s %02d   %04d", weekday, Date::monthName[m - 1], d, y)
                        : sformat("%s %02d   %s %04d", weekday, d, Date::monthName[m - 1], y);
                date.setTH(longWant, order == 0 ? 11 : 7);
                ASSERT_STREQ(date.shortCString(), shortWant);
                ASSERT_STREQ(date.longCString(), longWant);
            }
        }
    }
}

// A caller's long weekday name is printed whole up to the 2047 characters
// that sformat keeps.
TEST(PrintedFormTest, LongNamesAreCutAsSformatCutsThem) {
    const Date date(7, 1, 1980);  // a Monday
    // `dayName` is a shared static table, so the entry is put back right after the print and
    // before any check, keeping later tests on the real name.
    const char* const saved = Date::dayName[0];
    // 60 stays well under the limit, 2040 and 2046 sit just below it, and 3000 exceeds it, so
    // `want` itself is cut by `sformat` and the printed form must be cut at the same point.
    for (size_t n : {60u, 2040u, 2046u, 3000u}) {
        const std::string name(n, 'M');
        Date::dayName[0] = name.c_str();
        CString want = order == 0 ? sformat("%s %s %02d   %04d", name.c_str(), "Jan", 7, 1980)
                                  : sformat("%s %02d   %s %04d", name.c_str(), 7, "Jan", 1980);
        date.setTH(want, order == 0 ? 11 : 7);
        const CString got = date.longCString();
        Date::dayName[0] = saved;
        SCOPED_TRACE("a weekday name of " + std::to_string(n) + " characters");
        // Comparing lengths first makes a cut at a different place show as a plain length
        // mismatch.
        EXPECT_EQ(got.length(), want.length());
        EXPECT_STREQ(got, want);
    }
}

TEST(PrintedFormTest, TimesAreTheTextsOfTheirFormats) {
    // Counts up to 65536 hours. Steps of one cover the first 200000 seconds, and a wider stride
    // after that keeps the run short while still reaching hours far beyond one day.
    for (long count = 0; count < 65536L * 3600; count += count < 200000 ? 1 : 7919) {
        Time t;
        t += count;
        const int h = t.hours();
        const int m = t.minutes();
        const int sec = t.seconds();
        CString shortWant, longWant;
        // Any clock setting other than 24 is checked against the 12-hour formats.
        if (clockHours == 24) {
            shortWant = sformat("%02i%s%02i", h, ":", m);
            longWant = sformat("%02i%s%02i%s%02i", h, ":", m, ":", sec);
        } else {
            // Hours 0 and 12 show as 12, and later hours lose 12, so 19 shows as 07 and 100 as 88.
            // Every hour from 12 up, including those past 23, gets pm.
            const int shown = h == 0 || h == 12 ? 12 : h > 12 ? h - 12 : h;
            const char* marker = h >= 12 ? "pm" : "am";
            shortWant = sformat("%02i%s%02i%s", shown, ":", m, marker);
            longWant = sformat("%02i%s%02i%s%02i%s", shown, ":", m, ":", sec, marker);
        }
        // The count is streamed with the failure so that the failing second can be rebuilt with `t
        // += count`.
        ASSERT_STREQ(t.shortCString(), shortWant) << count;
        ASSERT_STREQ(t.longCString(), longWant) << count;
    }
}

}  // namespace
