// SPDX-License-Identifier: MIT
// Tests of the time module: the count and its parts, arithmetic, parsing,
// and the local time. The printed forms, which depend on the clock the
// library is built with, are tested in settings_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <string>

#include "../support/relations.h"
#include "local_zone.h"
#include "support/utc.h"
#include "tessel/cstring.h"
#include "tessel/regexp.h"
#include "tessel/time.h"

namespace {

// Whether the runtime's local time converts clock values before 1970.
#ifdef _WIN32
const bool negativeClockConverts = false;
#else
const bool negativeClockConverts = true;
#endif

long countOf(const Time& t) {
    return static_cast<long>(t);
}

TEST(TimeTest, CountFromNumbers) {
    struct Case {
        unsigned short hours, minutes, seconds;
        long count;
    };
    const Case cases[] = {
        {0, 0, 0, 0},        {19, 5, 9, 68709},
        {23, 59, 59, 86399}, {25, 0, 0, 90000},
        {0, 90, 0, 5400},    {1, 30, 0, 5400},
        {0, 1440, 0, 86400}, {65535, 65535, 65535, 65535L * 3600 + 65535L * 60 + 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" +
                     std::to_string(c.seconds));
        EXPECT_EQ(countOf(Time(c.hours, c.minutes, c.seconds)), c.count);
    }
    EXPECT_EQ(countOf(Time()), 0);
    EXPECT_EQ(sizeof(Time), sizeof(int32_t));  // one 32-bit count
}

TEST(TimeTest, PartsOfTheCount) {
    struct Case {
        long count;
        unsigned short hours, minutes, seconds;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {68709, 19, 5, 9},
        {86399, 23, 59, 59},
        {86400, 24, 0, 0},
        {362340, 100, 39, 0},
        // Negative counts round the hours down: minutes and seconds stay 0
        // to 59, and hour -1 shows as 65535 in the unsigned 16-bit result.
        {-1, 65535, 59, 59},
        {-3600, 65535, 0, 0},
        {-3601, 65534, 59, 59},
        // Hours beyond 16 bits wrap in hours() alone.
        {65536L * 3600 + 61, 0, 1, 1},
        {INT32_MAX, 596523 % 65536, 14, 7},
        {INT32_MIN, static_cast<unsigned short>(-596524), 45, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Time t;
        t += c.count;
        ASSERT_EQ(countOf(t), c.count);
        EXPECT_EQ(t.hours(), c.hours);
        EXPECT_EQ(t.minutes(), c.minutes);
        EXPECT_EQ(t.seconds(), c.seconds);
    }
}

TEST(TimeTest, ArithmeticDoesNotWrapAtMidnight) {
    Time t(23, 59, 59);
    EXPECT_EQ(&(t += 1), &t);
    EXPECT_EQ(countOf(t), 86400);
    EXPECT_EQ(t.hours(), 24);

    Time m;
    EXPECT_EQ(&(m -= 1), &m);
    EXPECT_EQ(countOf(m), -1);
    EXPECT_EQ(m < Time(), 1);

    Time back(10, 0, 0);
    back -= -3600;
    EXPECT_EQ(back, Time(11, 0, 0));
    back += -7200;
    EXPECT_EQ(back, Time(9, 0, 0));
}

// The count is 32 bits: stepping past either end wraps in two's complement
// instead of overflowing.
TEST(TimeTest, ArithmeticWrapsAtThe32BitEnds) {
    Time t;
    t += INT32_MAX;
    t += 1;
    EXPECT_EQ(countOf(t), INT32_MIN);
    t -= 1;
    EXPECT_EQ(countOf(t), INT32_MAX);
    EXPECT_EQ(t - Time(), INT32_MAX);
    Time low;
    low += INT32_MIN;
    // The difference is a long: with 32 bits (64-bit Windows) it wraps too.
    const long long span = static_cast<long long>(INT32_MAX) - INT32_MIN;
    EXPECT_EQ(t - low, sizeof(long) > 4 ? span : -1L);
}

TEST(TimeTest, DifferencesAndComparisons) {
    const Time one(13, 0, 0);
    const Time noon(12, 0, 0);
    EXPECT_EQ(one - noon, 3600);
    EXPECT_EQ(noon - one, -3600);
    struct Case {
        Time left, right;
        Relations want;
    };
    const Case cases[] = {
        {noon, one, {0, 1, 1, 0, 1, 0}},
        {one, noon, {0, 1, 0, 1, 0, 1}},
        {noon, Time(11, 60, 0), {1, 0, 0, 0, 1, 1}},
        {Time(CString("nonsense")), Time(), {1, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(countOf(c.left)) + " vs " + std::to_string(countOf(c.right)));
        expectRelations(c.left, c.right, c.want);
    }
}

TEST(TimeParseTest, TextForms) {
    struct Case {
        const char* text;
        long count;
    };
    const std::string longDigits(3000, '1');
    const Case cases[] = {
        {"7:05", 25500},
        {"19.05", 68700},
        {"7h05", 25500},
        {"19:05:09", 68709},
        {"19:05.09", 68709},
        {"7:05pm", 68700},
        {"7:05PM", 68700},
        {"7:05pM", 68700},
        {"7:05Pm", 68700},
        {"7:05am", 25500},
        {"7:05:09pm", 68709},
        {"7:05:09AM", 25509},
        {"12:05am", 300},
        {"12:05pm", 43500},
        {"0:05pm", 43500},
        {"12:00:00am", 0},
        {"11:59:59pm", 86399},
        {"13:00pm", 46800},
        {"13:00am", 46800},
        {"99:99", 362340},
        {"99:99:99pm", 362439},
        {"00:00", 0},
        // No form matches: midnight.
        {"7:05 pm", 0},
        {"7:05p", 0},
        {"7:05 ", 0},
        {" 7:05", 0},
        {"123:00", 0},
        {"7:123", 0},
        {"7", 0},
        {"7:05:09:01", 0},
        {"7::05", 0},
        {"7:05xm", 0},
        {"", 0},
        {longDigits.c_str(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(countOf(Time(CString(c.text))), c.count);
    }
}

TEST(TimeParseTest, ExpressionsAreExportedAndRecordTheirMatch) {
    const CString text("19:05:09pm");
    EXPECT_EQ(text == Time::timeFormat4, 1);
    EXPECT_EQ(Time::timeFormat4.MatchLen(), 10);
    EXPECT_EQ(Time::timeFormat4.FirstMatchingChar(), static_cast<const char*>(text));
    EXPECT_EQ(CString("7:05") == Time::timeFormat1, 1);
    EXPECT_EQ(CString("7:05:09") == Time::timeFormat2, 1);
    EXPECT_EQ(CString("7:05am") == Time::timeFormat3, 1);
    EXPECT_EQ(CString("7:05am") == Time::timeFormat1, 0);
}

TEST(LocalTimeTest, FollowsTheLocalZone) {
    {
        LocalZone zone("UTC0");
        EXPECT_EQ(Time(68709L), Time(19, 5, 9));
        EXPECT_EQ(Time(20L * 86400 + 68709L), Time(19, 5, 9));
        // Windows converts no clock value before 1970.
        EXPECT_EQ(Time(-1L), negativeClockConverts ? Time(23, 59, 59) : Time());
        EXPECT_EQ(Time(0L), Time());
    }
    {
        LocalZone zone("XYZ-2");  // two hours ahead of UTC
        EXPECT_EQ(Time(22L * 3600), Time());
        EXPECT_EQ(Time(68709L), Time(21, 5, 9));
    }
}

TEST(LocalTimeTest, UnconvertibleValueIsMidnight) {
    LocalZone zone("UTC0");
    // A 32-bit LONG_MIN is the moment 1901-12-13 20:45:52 UTC, which POSIX
    // converts and Windows does not (it converts no value before 1970).
    EXPECT_EQ(Time(LONG_MIN),
              sizeof(long) > 4 || !negativeClockConverts ? Time() : Time(20, 45, 52));
    // A 32-bit long (64-bit Windows, 32-bit Linux) ends on 19 January 2038
    // at 03:14:07.
    EXPECT_EQ(Time(LONG_MAX), sizeof(long) > 4 ? Time() : Time(3, 14, 7));
}

// Clock values after 19 January 2038 03:14:07 UTC, which only a 64-bit long
// can pass.
TEST(LocalTimeTest, ClockValuesAfter2038) {
    if (sizeof(long) < 8)
        GTEST_SKIP() << "long has 32 bits here: Time(long) takes clock values up to "
                        "2038-01-19 03:14:07 UTC only";
    LocalZone zone("UTC0");
    struct Case {
        long long seconds;
        int hours, minutes, secs;
    };
    const Case cases[] = {
        {2147483648LL, 3, 14, 8},                 // the first second past 32 bits
        {tessel_test::utcSeconds(2043, 11, 27, 13, 46, 59), 13, 46, 59},
        {tessel_test::utcSeconds(2058, 12, 31, 23, 59, 59), 23, 59, 59},
        {tessel_test::utcSeconds(2107, 12, 31, 6, 7, 8), 6, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Time(static_cast<long>(c.seconds)),
                  Time(static_cast<unsigned short>(c.hours), static_cast<unsigned short>(c.minutes),
                       static_cast<unsigned short>(c.secs)));
    }
}

TEST(LocalTimeTest, SystemTimeIsWithinTheDay) {
    const long now = countOf(systemTime());
    EXPECT_GE(now, 0);
    EXPECT_LE(now, 86400);  // 86400 only in a leap second
}

// The count sscanf reads from a text with the form's format, for the first
// expression that matches it, with the marker rules applied.
long scannedCount(const char* text) {
    long h = 0, m = 0, sec = 0;
    char marker = '\0';
    CString t(text);
    if (t == Time::timeFormat1) std::sscanf(text, "%ld%*c%ld", &h, &m);
    if (t == Time::timeFormat2) std::sscanf(text, "%ld%*c%ld%*c%ld", &h, &m, &sec);
    if (t == Time::timeFormat3) std::sscanf(text, "%ld%*c%ld%c", &h, &m, &marker);
    if (t == Time::timeFormat4) std::sscanf(text, "%ld%*c%ld%*c%ld%c", &h, &m, &sec, &marker);
    if ((marker == 'p' || marker == 'P') && h < 12) h += 12;
    if ((marker == 'a' || marker == 'A') && h == 12) h = 0;
    return m * 60 + sec + h * 3600;
}

// Texts are read without sscanf; the numbers must be those it reads, for
// every separator, one or two digits and each marker.
TEST(TimeTest, TextsReadAsTheScanningFormatsReadThem) {
    const char* const numbers[] = {"0", "7", "07", "12", "99"};
    const char* const separators[] = {":", ".", "h", " ", "-", "+"};
    const char* const markers[] = {"", "am", "PM", "pM", "Am"};
    int read = 0;
    for (const char* a : numbers)
        for (const char* b : numbers)
            for (const char* sep : separators)
                for (const char* marker : markers)
                    for (int withSeconds = 0; withSeconds < 2; ++withSeconds) {
                        std::string text = std::string(a) + sep + b;
                        if (withSeconds) text += std::string(sep) + a;
                        text += marker;
                        SCOPED_TRACE(text);
                        const long want = scannedCount(text.c_str());
                        EXPECT_EQ(countOf(Time(CString(text.c_str()))), want);
                        read += want != 0;
                    }
    EXPECT_GT(read, 1000);
}

// A caller may give the exported expressions other patterns; texts of other
// shapes are then read by sscanf itself, blanks and signs included.
TEST(TimeTest, OtherExpressionsReadAsSscanfReads) {
    const CString saved = "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$";
    Time::timeFormat1 = "^[ +0-9]*:[ -0-9]*$";
    const char* const texts[] = {" 7:5", "+7: 05", "12345:1", "7:-5", "7:"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(countOf(Time(CString(text))), scannedCount(text));
    }
    Time::timeFormat1 = saved;
    EXPECT_EQ(countOf(Time(CString("7:05"))), 25500);
}

// Numbers read through a caller's patterns may be as large as a long holds;
// the count is then taken modulo 2^32 without a signed overflow (which the
// sanitizer build would report).
TEST(TimeTest, HugeNumbersFromOtherExpressionsWrapWithoutOverflow) {
    const CString saved = "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$";
    Time::timeFormat1 = "^[0-9]*:[0-9]*$";
    const char* const texts[] = {"2147483647:59", "9223372036854775807:1", "99999999:99999999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        long h = 0;
        long m = 0;
        std::sscanf(text, "%ld%*c%ld", &h, &m);
        const uint32_t want = static_cast<uint32_t>(static_cast<unsigned long long>(m) * 60 +
                                                    static_cast<unsigned long long>(h) * 3600);
        EXPECT_EQ(countOf(Time(CString(text))), static_cast<int32_t>(want));
    }
    Time::timeFormat1 = saved;
    EXPECT_EQ(countOf(Time(CString("7:05"))), 25500);
}

}  // namespace
