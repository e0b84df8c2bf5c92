// SPDX-License-Identifier: MIT
// Tests of the date module: calendar, arithmetic, parsing of the month-name
// forms, formatting that does not depend on the date order, and the local
// date. The numeric forms, which do, are tested in settings_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "../support/relations.h"
#include "local_zone.h"
#include "support/utc.h"
#include "tessel/date.h"

namespace {

const long secondsPerDay = 86400;

short dayNumberOf(const Date& d) {
    return static_cast<short>(d);
}

using tessel_test::utcFields;
using tessel_test::utcSeconds;

// The proleptic Gregorian calendar for day number n (day 1 is 1 January
// 1970), computed independently of the date module.
tessel_test::UtcFields civilDay(int n) {
    return utcFields(static_cast<long long>(n - 1) * secondsPerDay);
}

// The weekday of day number n as Date counts it (1 Monday, 7 Sunday):
// 1 January 1970 was a Thursday.
short weekdayOf(int n) {
    return static_cast<short>(((n + 2) % 7 + 7) % 7 + 1);
}

// Whether a clock value fits the interface's long, which has 32 bits on
// 64-bit Windows: there clock values end on 19 January 2038.
bool fitsLong(long long t) {
    return t >= LONG_MIN && t <= LONG_MAX;
}

TEST(CalendarTest, ExportedTables) {
    EXPECT_EQ(sizeof(Date), 4 * sizeof(int16_t));  // four 16-bit fields, nothing else
    EXPECT_EQ(Date::startYear, 1970);
    EXPECT_EQ(Date::maxYear, 2058);
    EXPECT_EQ(Date::monthsPerYear, 12);
    EXPECT_EQ(Date::daysPerWeek, 7);
    const short days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Date::numDays[i], days[i]) << "month " << i + 1;
        EXPECT_STREQ(Date::monthName[i], months[i]);
    }
    const char* weekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(Date::dayName[i], weekdays[i]);
}

// Saves the exported calendar data and puts it back, so that a test may
// change it.
class ExportedDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = {Date::startYear, Date::maxYear, Date::monthsPerYear, Date::daysPerWeek};
        for (int i = 0; i < 12; ++i) {
            savedDays[i] = Date::numDays[i];
            savedMonths[i] = Date::monthName[i];
        }
        for (int i = 0; i < 7; ++i)
            savedWeekdays[i] = Date::dayName[i];
    }
    void TearDown() override {
        Date::startYear = saved[0];
        Date::maxYear = saved[1];
        Date::monthsPerYear = saved[2];
        Date::daysPerWeek = saved[3];
        for (int i = 0; i < 12; ++i) {
            Date::numDays[i] = savedDays[i];
            Date::monthName[i] = savedMonths[i];
        }
        for (int i = 0; i < 7; ++i)
            Date::dayName[i] = savedWeekdays[i];
    }

  private:
    std::array<short, 4> saved{};
    short savedDays[12] = {};
    const char* savedMonths[12] = {};
    const char* savedWeekdays[7] = {};
};

// The calendar values are callers' data: the calendar keeps its own.
TEST_F(ExportedDataTest, CalendarValuesAreWritableAndNotUsedByTheCalendar) {
    Date::startYear = 1900;
    Date::maxYear = 3000;
    Date::monthsPerYear = 13;
    Date::daysPerWeek = 5;
    Date::numDays[1] = 30;
    EXPECT_EQ(dayNumberOf(Date(1, 1, 1969)), 0);
    EXPECT_EQ(dayNumberOf(Date(1, 1, 2059)), 0);
    EXPECT_EQ(Date::gDaysInMonth(13, 2000), 0);
    EXPECT_EQ(Date::gDaysInMonth(2, 1999), 28);
    EXPECT_EQ(dayNumberOf(Date(31, 12, 2058)), 32507);
    EXPECT_EQ(Date(7, 1, 1980).dayOfWeek(), 1);
    EXPECT_EQ(Date(static_cast<short>(32507)).month(), 12);
}

// The name tables are read by the lookup and the text forms, so a caller's
// entries take effect; a null entry names nothing.
TEST_F(ExportedDataTest, NameTablesAreWritableAndUsed) {
    Date::monthName[0] = "Jnr";
    Date::dayName[0] = "Lun";
    const Date seventh(7, 1, 1980);
    EXPECT_EQ(Date(7, "jnr", 1980), seventh);
    EXPECT_EQ(Date(CString("7 Jnr 1980")), seventh);
    EXPECT_EQ(dayNumberOf(Date(7, "Jan", 1980)), 0);
    EXPECT_STREQ(seventh.monthStr(), "Jnr");
    EXPECT_STREQ(seventh.dayStr(), "Lun");
    EXPECT_NE(std::string(seventh.longCString()).find("Jnr"), std::string::npos);

    Date::monthName[0] = nullptr;
    Date::dayName[0] = nullptr;
    EXPECT_EQ(dayNumberOf(Date(7, "Jan", 1980)), 0);
    EXPECT_EQ(Date::gIsValidDate(CString("7 Feb 1980")), 1);
    EXPECT_STREQ(seventh.monthStr(), "");
    EXPECT_STREQ(seventh.dayStr(), "");
    EXPECT_EQ(seventh.longCString().length(), 11);
}

TEST(CalendarTest, DayNumbersOfKnownDates) {
    struct Case {
        short day, month, year, dayNumber;
    };
    const Case cases[] = {
        {1, 1, 1970, 1},       {31, 12, 1970, 365}, {1, 1, 1971, 366},    {7, 1, 1980, 3659},
        {31, 12, 1999, 10957}, {1, 1, 2000, 10958}, {29, 2, 2000, 11017}, {31, 12, 2058, 32507},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                     std::to_string(c.year));
        const Date d(c.day, c.month, c.year);
        EXPECT_EQ(dayNumberOf(d), c.dayNumber);
        EXPECT_EQ(d.year(), c.year);
        EXPECT_EQ(d.month(), c.month);
        EXPECT_EQ(Date(c.dayNumber), d);
    }
}

TEST(CalendarTest, InvalidDatesKeepWhatTheRulesSay) {
    // A year outside the range clears every field; a bad day or month in a
    // good year keeps the three numbers with day number 0.
    struct Case {
        short day, month, year, wantYear, wantMonth;
    };
    const Case cases[] = {
        {29, 2, 1999, 1999, 2}, {31, 4, 2000, 2000, 4},  {1, 13, 2000, 2000, 13},
        {0, 1, 1980, 1980, 1},  {1, 0, 1980, 1980, 0},   {32, 1, 2000, 2000, 1},
        {-1, 1, 2000, 2000, 1}, {1, -1, 2000, 2000, -1}, {1, 1, 1969, 0, 0},
        {1, 1, 2059, 0, 0},     {29, 2, 2100, 0, 0},     {1, 1, -1970, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                     std::to_string(c.year));
        const Date d(c.day, c.month, c.year);
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(d.year(), c.wantYear);
        EXPECT_EQ(d.month(), c.wantMonth);
        EXPECT_EQ(Date::gIsValidDate(c.day, c.month, c.year), 0);
    }
}

TEST(CalendarTest, ValidityOfThreeNumbers) {
    EXPECT_EQ(Date::gIsValidDate(31, 12, 2058), 1);
    EXPECT_EQ(Date::gIsValidDate(1, 1, 1970), 1);
    EXPECT_EQ(Date::gIsValidDate(29, 2, 2000), 1);
    EXPECT_EQ(Date::gIsValidDate(0, 1, 1980), 0);
    EXPECT_EQ(Date::gIsValidDate(1, static_cast<short>(0), 1980), 0);
    EXPECT_EQ(Date::gIsValidDate(1, 13, 1980), 0);
    EXPECT_EQ(Date::gIsValidDate(29, 2, 1900), 0);
}

TEST(CalendarTest, DayNumberConstructor) {
    const short nonPositive[] = {0, -5, SHRT_MIN};
    for (const short n : nonPositive) {
        SCOPED_TRACE(n);
        const Date d(n);
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(d.year(), 0);
        EXPECT_EQ(d.month(), 0);
    }
    EXPECT_EQ(dayNumberOf(Date()), 0);
    EXPECT_EQ(Date().year(), 0);
    EXPECT_EQ(Date(static_cast<short>(1)), Date(1, 1, 1970));
    EXPECT_EQ(Date(static_cast<short>(32507)).year(), 2058);
    EXPECT_EQ(Date(static_cast<short>(32507)).month(), 12);
}

// Every day number of the range against the C library's own calendar: year,
// month, weekday, the three-number constructor, and the short text form read
// back.
TEST(CalendarTest, AgreesWithTheCLibraryOnEveryDay) {
    for (int n = 1; n <= 32507; ++n) {
        const tessel_test::UtcFields civil = civilDay(n);
        const Date d(static_cast<short>(n));
        const short day = static_cast<short>(civil.day);
        const short month = static_cast<short>(civil.month);
        const short year = static_cast<short>(civil.year);
        EXPECT_EQ(d.year(), year) << "day number " << n;
        EXPECT_EQ(d.month(), month) << "day number " << n;
        EXPECT_EQ(d.dayOfWeek(), weekdayOf(n)) << "day number " << n;
        EXPECT_EQ(dayNumberOf(Date(day, month, year)), n) << "day number " << n;
        EXPECT_EQ(utcSeconds(year, month, day), static_cast<long long>(n - 1) * secondsPerDay);
        const CString text = d.shortCString();
        EXPECT_EQ(Date(text), d) << "day number " << n << ", text " << text;
        EXPECT_EQ(Date::gIsValidDate(text), 1) << text;
        if (HasFailure()) break;
    }
}

// Day numbers outside the range, reached by arithmetic, end with the date
// the calendar carried on both ways gives, and a month of 1 to 12.
TEST(CalendarTest, DayNumbersOutsideTheRangeFollowTheCalendar) {
    for (int n = SHRT_MIN; n <= SHRT_MAX; ++n) {
        if (n >= 0 && n <= 32507) continue;
        Date d;
        d += static_cast<short>(n);
        const tessel_test::UtcFields civil = civilDay(n);
        ASSERT_EQ(dayNumberOf(d), n);
        EXPECT_EQ(d.year(), civil.year) << "day number " << n;
        EXPECT_EQ(d.month(), civil.month) << "day number " << n;
        EXPECT_EQ(d.dayOfWeek(), weekdayOf(n)) << "day number " << n;
        EXPECT_EQ(d.longCString().length(), 17) << "day number " << n;
        if (HasFailure()) break;
    }
    const Date top(static_cast<short>(SHRT_MAX));
    EXPECT_EQ(top.year(), 2059);
    EXPECT_STREQ(top.monthStr(), "Sep");
    Date wrapped(31, 12, 2058);
    wrapped += 300;  // past 32767: wraps to a day number in 1880
    EXPECT_EQ(dayNumberOf(wrapped), -32729);
    EXPECT_EQ(wrapped.year(), 1880);
    EXPECT_EQ(wrapped.month(), 5);
}

TEST(CalendarTest, MonthsOutsideTheTableAreNeverRead) {
    const short months[] = {0, -1, 13, SHRT_MAX, SHRT_MIN};
    for (const short month : months) {
        SCOPED_TRACE(month);
        EXPECT_EQ(Date::gDaysInMonth(month, 2000), 0);
        EXPECT_EQ(Date(1, month, 2000).daysInMonth(0, 0), 0);
        EXPECT_STREQ(Date(1, month, 2000).monthStr(), "");
    }
    EXPECT_EQ(Date().daysInMonth(0, 0), 0);
}

TEST(CalendarTest, ArithmeticCrossesMonthsAndYears) {
    struct Case {
        Date from;
        short by;
        Date want;
    };
    const Case cases[] = {
        {Date(31, 12, 1999), 1, Date(1, 1, 2000)},      {Date(1, 3, 2000), -1, Date(29, 2, 2000)},
        {Date(1, 3, 2001), -1, Date(28, 2, 2001)},      {Date(1, 1, 1970), 365, Date(1, 1, 1971)},
        {Date(31, 12, 2058), -32506, Date(1, 1, 1970)}, {Date(28, 2, 2000), 2, Date(1, 3, 2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.longCString()) + " by " + std::to_string(c.by));
        Date up = c.from;
        EXPECT_EQ(&(up += c.by), &up);
        EXPECT_EQ(up, c.want);
        EXPECT_EQ(up.year(), c.want.year());
        EXPECT_EQ(up.month(), c.want.month());
        Date down = c.from;
        EXPECT_EQ(&(down -= static_cast<short>(-c.by)), &down);
        EXPECT_EQ(down, c.want);
        EXPECT_EQ(c.want - c.from, c.by);
    }
}

TEST(CalendarTest, ReachingDayZeroKeepsTheFields) {
    Date d(1, 1, 1970);
    d -= 1;
    EXPECT_EQ(dayNumberOf(d), 0);
    EXPECT_EQ(d.year(), 1970);
    EXPECT_EQ(d.month(), 1);
    EXPECT_EQ(d, Date());
    EXPECT_STREQ(d.shortCString(), "");
    d += 5;
    EXPECT_EQ(d, Date(5, 1, 1970));
    Date invalid;
    invalid += 5;
    EXPECT_EQ(invalid, Date(5, 1, 1970));
}

TEST(CalendarTest, DifferencesAndComparisons) {
    const Date a(1, 1, 1970);
    const Date b(1, 1, 1971);
    EXPECT_EQ(b - a, 365);
    EXPECT_EQ(a - b, -365);
    EXPECT_EQ(Date(31, 12, 2058) - Date(), 32507);
    struct Case {
        Date left, right;
        Relations want;
    };
    const Case cases[] = {
        {a, b, {0, 1, 1, 0, 1, 0}},
        {b, a, {0, 1, 0, 1, 0, 1}},
        {a, Date(1, 1, 1970), {1, 0, 0, 0, 1, 1}},
        {Date(), a, {0, 1, 1, 0, 1, 0}},
        {Date(), Date(1, 13, 2000), {1, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(dayNumberOf(c.left)) + " vs " +
                     std::to_string(dayNumberOf(c.right)));
        expectRelations(c.left, c.right, c.want);
    }
}

TEST(CalendarTest, Weekdays) {
    struct Case {
        Date date;
        short weekday;
        const char* name;
    };
    const Case cases[] = {
        {Date(7, 1, 1980), 1, "Mon"},   {Date(6, 1, 1980), 7, "Sun"},  {Date(1, 1, 1970), 4, "Thu"},
        {Date(31, 12, 2058), 2, "Tue"}, {Date(13, 1, 1980), 7, "Sun"}, {Date(), 3, "Wed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dayNumberOf(c.date));
        EXPECT_EQ(c.date.dayOfWeek(), c.weekday);
        EXPECT_STREQ(c.date.dayStr(), c.name);
    }
}

TEST(CalendarTest, LeapYearsAndMonthLengths) {
    struct Case {
        short year;
        int leap;
    };
    const Case cases[] = {{1996, 1}, {2000, 1}, {1900, 0}, {1999, 0}, {2100, 0}, {2400, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Date::gIsLeapYear(c.year), c.leap);
        EXPECT_EQ(Date::gDaysInYear(c.year), c.leap ? 366 : 365);
    }
    EXPECT_EQ(Date::gDaysInMonth(2, 2000), 29);
    EXPECT_EQ(Date::gDaysInMonth(2, 1900), 28);
    EXPECT_EQ(Date::gDaysInMonth(1, 1999), 31);
    EXPECT_EQ(Date::gDaysInMonth(4, 1999), 30);

    const Date feb2000(15, 2, 2000);
    EXPECT_EQ(feb2000.daysInMonth(0, 0), 29);
    EXPECT_EQ(feb2000.daysInMonth(2, 2001), 28);
    EXPECT_EQ(feb2000.daysInMonth(0, 2001), 28);
    EXPECT_EQ(feb2000.daysInMonth(4, 0), 30);
    EXPECT_EQ(feb2000.isLeapYear(0), 1);
    EXPECT_EQ(feb2000.isLeapYear(2001), 0);
    EXPECT_EQ(feb2000.daysInYear(0), 366);
    EXPECT_EQ(feb2000.daysInYear(1999), 365);
}

// ---- Local date -------------------------------------------------------------

TEST(LocalDateTest, FollowsTheLocalZone) {
    {
        LocalZone zone("UTC0");
        EXPECT_EQ(Date(0L), Date(1, 1, 1970));
        EXPECT_EQ(Date(3658L * secondsPerDay + 86399L), Date(7, 1, 1980));
        // The last day is out of a 32-bit long's reach (64-bit Windows).
        const long long lastDay = 32506LL * secondsPerDay;
        if (fitsLong(lastDay)) {
            EXPECT_EQ(Date(static_cast<long>(lastDay)), Date(31, 12, 2058));
        }
        EXPECT_EQ(Date(2147483647L), Date(19, 1, 2038));  // the largest 32-bit value
        EXPECT_EQ(Date(22L * 3600), Date(1, 1, 1970));
    }
    {
        LocalZone zone("XYZ-2");  // two hours ahead of UTC
        EXPECT_EQ(Date(22L * 3600), Date(2, 1, 1970));
    }
}

TEST(LocalDateTest, OutsideTheRangeIsInvalidWithAllFieldsZero) {
    LocalZone zone("UTC0");
    // 1 January 67506 would wrap to 1970 if the year were narrowed to 16
    // bits before it is tested.
    // With a 32-bit long (64-bit Windows) the moments after 2038 cannot be
    // passed, and LONG_MAX is a valid date (tested above).
    std::vector<long long> candidates = {-secondsPerDay, LONG_MIN};
    if (fitsLong(32507LL * secondsPerDay))
        candidates.insert(candidates.end(),
                          {32507LL * secondsPerDay, utcSeconds(67506, 1, 1), LONG_MAX});
    for (const long long t : candidates) {
        SCOPED_TRACE(t);
        const Date d(static_cast<long>(t));
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(d.year(), 0);
        EXPECT_EQ(d.month(), 0);
    }
}

// Clock values after 19 January 2038 03:14:07 UTC, which only a 64-bit long
// can pass: dates up to the last day, 31 December 2058, and none after it.
TEST(LocalDateTest, ClockValuesAfter2038) {
    if (sizeof(long) < 8)
        GTEST_SKIP() << "long has 32 bits here: Date(long) takes clock values up to "
                        "2038-01-19 03:14:07 UTC only (later dates come from day, month and year)";
    LocalZone zone("UTC0");
    struct Case {
        long long seconds;
        short day, month, year;  // 0, 0, 0: the invalid date
    };
    const Case cases[] = {
        {2147483648LL, 19, 1, 2038},  // the first second past 32 bits
        {utcSeconds(2043, 11, 27, 13, 46, 59), 27, 11, 2043},
        {utcSeconds(2058, 12, 31, 23, 59, 59), 31, 12, 2058},
        {utcSeconds(2059, 1, 1), 0, 0, 0},
        {utcSeconds(2107, 12, 31), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const Date d(static_cast<long>(c.seconds));
        EXPECT_EQ(d, c.year == 0 ? Date() : Date(c.day, c.month, c.year));
        EXPECT_EQ(d.year(), c.year);
        EXPECT_EQ(d.month(), c.month);
    }
}

TEST(LocalDateTest, SystemDateIsToday) {
    const Date before(static_cast<long>(std::time(nullptr)));
    const Date today = systemDate();
    const Date after(static_cast<long>(std::time(nullptr)));
    EXPECT_GE(today, before);
    EXPECT_LE(today, after);
    EXPECT_NE(dayNumberOf(today), 0);
}

// ---- Parsing of the month-name forms ---------------------------------------

struct TextCase {
    const char* text;
    short day, month, year;  // 0, 0, 0: no form matches
    int valid;
};

void checkText(const TextCase& c) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const Date d{CString(c.text)};
    EXPECT_EQ(Date::gIsValidDate(CString(c.text)), c.valid);
    if (c.valid) {
        EXPECT_EQ(d, Date(c.day, c.month, c.year));
        EXPECT_NE(dayNumberOf(d), 0);
    } else {
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(d.year(), c.year);
        EXPECT_EQ(d.month(), c.month);
    }
}

TEST(DateParseTest, MonthNameForms) {
    const TextCase cases[] = {
        {"7th Jan 1980", 7, 1, 1980, 1},
        {"7 Jan 1980", 7, 1, 1980, 1},
        {"Jan 7th 1980", 7, 1, 1980, 1},
        {"Jan 7 1980", 7, 1, 1980, 1},
        {"07 Jan 1980", 7, 1, 1980, 1},
        {"7 jan 1980", 7, 1, 1980, 1},
        {"7 JAN 1980", 7, 1, 1980, 1},
        {"dEC 31st 2058", 31, 12, 2058, 1},
        {"7st Jan 1980", 7, 1, 1980, 1},
        {"7sh Jan 1980", 7, 1, 1980, 1},
        {"29 Feb 2000", 29, 2, 2000, 1},
        {"1 Jan 1970", 1, 1, 1970, 1},
        // In a form, but no such date: the fields of the three-number rule.
        {"7 Jna 1980", 7, 0, 1980, 0},
        {"29 Feb 2001", 29, 2, 2001, 0},
        {"Apr 31st 2000", 31, 4, 2000, 0},
        {"0 Jan 1980", 0, 1, 1980, 0},
        {"7 Jan 80", 0, 0, 0, 0},
        {"1 Jan 2059", 0, 0, 0, 0},
        // In no form: the invalid date with all fields 0.
        {"7TH Jan 1980", 0, 0, 0, 0},
        {"7January 1980", 0, 0, 0, 0},
        {"7 January 1980", 0, 0, 0, 0},
        {"7-Jan-1980", 0, 0, 0, 0},
        {" 7 Jan 1980", 0, 0, 0, 0},
        {"7 Jan 1980 ", 0, 0, 0, 0},
        {"7  Jan 1980", 0, 0, 0, 0},
        {"7\tJan 1980", 0, 0, 0, 0},
        {"Jan  7 1980", 0, 0, 0, 0},
        {"Mon 07th Jan 1980", 0, 0, 0, 0},
        {"Jan 7th, 1980", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const TextCase& c : cases)
        checkText(c);
}

// Digit runs of any length are read without overflow; a number too large
// for 16 bits never wraps into a valid date (65543 is 7 modulo 65536).
TEST(DateParseTest, OverlongNumbers) {
    const std::string many(5000, '9');
    const std::string zeros(5000, '0');
    const std::string manyYear = "7 Jan " + many;
    const std::string manyDay = many + " Jan 1980";
    const std::string zeroYear = "7 Jan " + zeros + "1980";
    const std::string manyNumeric = many + "-" + many + "-" + many;
    const TextCase cases[] = {
        {manyYear.c_str(), 0, 0, 0, 0},    {manyDay.c_str(), 0, 1, 1980, 0},
        {zeroYear.c_str(), 7, 1, 1980, 1}, {"65543 Jan 1980", 0, 1, 1980, 0},
        {"Jan 7 67516", 0, 0, 0, 0},       {"Jan 32767th 1980", 0, 1, 1980, 0},
        {manyNumeric.c_str(), 0, 0, 0, 0},
    };
    for (const TextCase& c : cases)
        checkText(c);
}

TEST(DateParseTest, MonthNamesAsArguments) {
    EXPECT_EQ(Date(7, "jan", 1980), Date(7, 1, 1980));
    EXPECT_EQ(Date(31, "DEC", 2058), Date(31, 12, 2058));
    EXPECT_EQ(Date::gIsValidDate(29, "feb", 2000), 1);
    EXPECT_EQ(Date::gIsValidDate(29, "Feb", 2001), 0);
    for (const char* name : {"January", "Ja", "", "Jan ", "xyz"}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        EXPECT_EQ(Date::gIsValidDate(7, name, 1980), 0);
        const Date d(7, name, 1980);
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(d.year(), 1980);
        EXPECT_EQ(d.month(), 0);
    }
    EXPECT_EQ(Date(7, "xyz", 1969).year(), 0);
    const char* none = nullptr;
    EXPECT_EQ(dayNumberOf(Date(7, none, 1980)), 0);
    EXPECT_EQ(Date::gIsValidDate(7, none, 1980), 0);
}

// Names that are no month: weekdays (the table printed beside the months),
// the empty name and near misses. Each must find no month, as an argument
// and inside a text in a month-name form, with exactly the fields of the
// three-number rule: a lookup that read one entry past the month table
// would find a thirteenth month or read a stray pointer (which the
// sanitizer build reports whatever it points to).
TEST(DateParseTest, NamesThatAreNoMonthFindNone) {
    const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "mon",
                                 "",    "J",   "Ja",  "Jann", "Jan.", " Jan", "Jan ", "Dex",
                                 "Foo", "Dece", "Decembe", "\xff\xfe", "???"};
    for (const char* name : names) {
        SCOPED_TRACE(std::string("'") + name + "'");
        const Date d(1, name, 2020);
        EXPECT_EQ(d.month(), 0);
        EXPECT_EQ(d.year(), 2020);
        EXPECT_EQ(dayNumberOf(d), 0);
        EXPECT_EQ(Date::gIsValidDate(1, name, 2020), 0);
        if (std::strlen(name) != 3) continue;
        // "1 Mon 2020" is in a month-name form: the same lookup decides.
        const std::string text = std::string("1 ") + name + " 2020";
        const Date read{CString(text.c_str())};
        EXPECT_EQ(read.month(), 0);
        EXPECT_EQ(dayNumberOf(read), 0);
        EXPECT_EQ(Date::gIsValidDate(CString(text.c_str())), 0);
    }
}

// Keeps the five date expressions and puts them back after the test, so
// that a test may give them patterns of its own.
class CallersPatternTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (RegExp* r : forms)
            saved.push_back(*r);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i)
            *forms[i] = saved[i];
    }
    RegExp* const forms[5] = {&Date::ddmmyyFormat, &Date::ddmmmyyFormat1, &Date::ddmmmyyFormat2,
                              &Date::ddmmmyyFormat3, &Date::ddmmmyyFormat4};

  private:
    std::vector<RegExp> saved;
};

// expectSameDate(got, want): the same day number, month and year fields.
void expectSameDate(const Date& got, const Date& want) {
    EXPECT_EQ(dayNumberOf(got), dayNumberOf(want));
    EXPECT_EQ(got.month(), want.month());
    EXPECT_EQ(got.year(), want.year());
}

// A caller's pattern may hand the reader text with blanks, signs or missing
// numbers; the numbers are then those sscanf reads with "%hd%*c%hd%*c%hd"
// (day, month, year as the library is built), and nothing after the first
// conversion that fails.
TEST_F(CallersPatternTest, NumericTextReadAsSscanfReads) {
    Date::ddmmyyFormat = "^.*$";
    struct Case {
        const char* text;
        short day, month, year;
    };
    const Case cases[] = {
        {"+7-1-1980", 7, 1, 1980},   {" 7-1-1980", 7, 1, 1980},  {"7- 1-1980", 7, 1, 1980},
        {"7-1- 1980", 7, 1, 1980},   {"\t7-1-\n1980", 7, 1, 1980}, {"7-+1-+1980", 7, 1, 1980},
        {"07-01-1980x", 7, 1, 1980}, {"7--1-1980", 7, -1, 1980}, {"7 \t-1-1980", 7, -1, 1980},
        {"- 7-1-1980", 0, 0, 0},     {"+-7-1-1980", 0, 0, 0},    {"x-1-1980", 0, 0, 0},
        {"7-x-1980", 7, 0, 0},       {"7-1-", 7, 1, 0},          {"7", 7, 0, 0},
        {"", 0, 0, 0},               {"7-1-+", 7, 1, 0},
        // Beyond 16 bits the value saturates instead of wrapping into range.
        {"65543-1-1980", 32767, 1, 1980}, {"-65543-1-1980", -32768, 1, 1980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        expectSameDate(Date(CString(c.text)), Date(c.day, c.month, c.year));
        EXPECT_EQ(Date::gIsValidDate(CString(c.text)),
                  Date::gIsValidDate(c.day, c.month, c.year));
    }

    // Generated texts: three numbers, each after a prefix of blanks, signs
    // or a stray letter, with separators of none to two characters, and
    // some cut short; every number short enough for 16 bits. The C
    // library's own reading is the reference.
    std::mt19937 rng(1980u);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* const prefixes[] = {"", "", "", " ", "\t", "+", "-", " +", "+ ", "x", "\n "};
    const char* const separators[] = {"-", "/", " ", "", "x", "--", "\t", "-+", "- "};
    int valid = 0;
    for (int i = 0; i < 20000; ++i) {
        const int limits[3] = {32, 14, 2100};
        std::string text;
        for (int k = 0; k < 3; ++k) {
            if (k > 0) text += separators[pick(9)];
            text += prefixes[pick(11)];
            text += std::to_string(k == 2 && pick(2) ? 1965 + pick(96) : pick(limits[k]));
        }
        if (pick(5) == 0) text.resize(static_cast<size_t>(pick(static_cast<int>(text.size()) + 1)));
        SCOPED_TRACE("'" + text + "'");
        short d = 0, m = 0, y = 0;
        std::sscanf(text.c_str(), "%hd%*c%hd%*c%hd", &d, &m, &y);
        const Date want(d, m, y);
        expectSameDate(Date(CString(text.c_str())), want);
        valid += dayNumberOf(want) != 0;
    }
    EXPECT_GT(valid, 1000);
}

TEST_F(CallersPatternTest, MonthNameTextReadAsSscanfReads) {
    struct Case {
        int form;  // 1 to 4: the expression given the pattern ^.*$
        const char* text;
        short day;
        const char* name;
        short year;
    };
    const Case cases[] = {
        {1, " 7th Jan 1980", 7, "Jan", 1980},   {1, "+7th  Jan\t+1980", 7, "Jan", 1980},
        {1, "7thJan1980", 7, "Jan", 1980},      {1, "7th Jan", 7, "Jan", 0},
        {2, " 7 Jan 1980", 7, "Jan", 1980},     {2, "+7   jan 1980", 7, "jan", 1980},
        {2, "7 Jan -1980", 7, "Jan", -1980},    {2, "x7 Jan 1980", 0, "", 0},
        {3, "Jan  7th  1980", 7, "Jan", 1980},  {3, "Jan +7xx +1980", 7, "Jan", 1980},
        {3, " Jan 7th 1980", 0, " Ja", 0},      {3, "Jan x7th 1980", 0, "Jan", 0},
        {4, "Jan 7 1980", 7, "Jan", 1980},      {4, "Jan\t 7\t1980", 7, "Jan", 1980},
        {4, "Jan7 1980", 7, "Jan", 1980},       {4, "Jan 7", 7, "Jan", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("form ") + std::to_string(c.form) + " '" + c.text + "'");
        // The expressions before the one tried match no text here.
        for (int i = 0; i < 5; ++i)
            *forms[i] = i == c.form ? "^.*$" : "^#$";
        char name[4] = {0, 0, 0, 0};
        std::strncpy(name, c.name, 3);
        expectSameDate(Date(CString(c.text)), Date(c.day, name, c.year));
        EXPECT_EQ(Date::gIsValidDate(CString(c.text)), Date::gIsValidDate(c.day, name, c.year));
    }
}

TEST(DateParseTest, ExpressionsAreExportedAndRecordTheirMatch) {
    const CString text("7 Jan 1980");
    EXPECT_EQ(text == Date::ddmmmyyFormat2, 1);
    EXPECT_EQ(Date::ddmmmyyFormat2.MatchLen(), 10);
    EXPECT_EQ(Date::ddmmmyyFormat2.FirstMatchingChar(), static_cast<const char*>(text));
    EXPECT_EQ(text == Date::ddmmyyFormat, 0);
    EXPECT_EQ(CString("7-1-1980") == Date::ddmmyyFormat, 1);
    EXPECT_EQ(CString("7 1 1980") == Date::ddmmyyFormat, 1);
    EXPECT_EQ(CString("7th Jan 1980") == Date::ddmmmyyFormat1, 1);
    EXPECT_EQ(CString("Jan 7th 1980") == Date::ddmmmyyFormat3, 1);
    EXPECT_EQ(CString("Jan 7 1980") == Date::ddmmmyyFormat4, 1);
    EXPECT_EQ(CString("Jan 7 1980") == Date::ddmmmyyFormat2, 0);
}

// ---- Formatting that does not depend on the date order ----------------------

TEST(DateFormatTest, OrdinalSuffixes) {
    struct Case {
        short day;
        const char* suffix;
    };
    const Case cases[] = {
        {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"},
        {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {30, "th"}, {31, "st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        CString text("[..]");
        Date(c.day, 1, 1980).setTH(text, 2);
        EXPECT_STREQ(text, (std::string("[") + c.suffix + "]").c_str());
        EXPECT_EQ(text.length(), 4);
    }
}

TEST(DateFormatTest, SuffixOutsideTheTextWritesNothing) {
    const Date d(1, 1, 1980);
    for (const int pos : {0, -1, 4, 5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(pos);
        CString text("abcd");
        d.setTH(text, pos);
        EXPECT_STREQ(text, "abcd");
        EXPECT_EQ(text.length(), 4);
    }
    CString text("abcd");
    d.setTH(text, 3);
    EXPECT_STREQ(text, "abst");
}

TEST(DateFormatTest, InvalidDatePrintsNothing) {
    for (const Date& d : {Date(), Date(1, 13, 2000), Date(29, 2, 1999)}) {
        EXPECT_STREQ(d.shortCString(), "");
        const CString asText = d;
        EXPECT_STREQ(asText, "");
        EXPECT_STREQ(d.longCString(), "");
        EXPECT_STREQ(d.monthStr(), "");
    }
}

TEST(DateFormatTest, MonthNames) {
    EXPECT_STREQ(Date(7, 1, 1980).monthStr(), "Jan");
    EXPECT_STREQ(Date(31, 12, 2058).monthStr(), "Dec");
    EXPECT_STREQ(Date(15, 6, 2000).monthStr(), "Jun");
}

TEST(DateFormatTest, LongFormIsNotReadBack) {
    for (const Date& d : {Date(7, 1, 1980), Date(1, 1, 1970), Date(31, 12, 2058)}) {
        SCOPED_TRACE(std::string(d.longCString()));
        EXPECT_EQ(dayNumberOf(Date(d.longCString())), 0);
        EXPECT_EQ(Date::gIsValidDate(d.longCString()), 0);
    }
}

}  // namespace
