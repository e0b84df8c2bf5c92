// SPDX-License-Identifier: MIT
// Tests of the packed last-write stamps the platform's enumeration delivers,
// on every backend: UTC, two-second grain, and clamping at the ends of what
// the words can hold.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fixture.h"
#include "platform/platform.h"
#include "support/utc.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using fixture::TempTree;
using tessel_test::utcSeconds;

constexpr unsigned short packDate(int year, int month, int day) {
    return static_cast<unsigned short>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr unsigned short packTime(int hours, int minutes, int seconds) {
    return static_cast<unsigned short>((hours << 11) | (minutes << 5) | (seconds / 2));
}

TEST(StampTest, PackedInUtcAndClampedToWhatTheWordsHold) {
    struct Case {
        const char* name;
        long long seconds;
        unsigned short date, time;
    };
    const unsigned short lastDate = packDate(2107, 12, 31);
    const unsigned short lastTime = packTime(23, 59, 58);
    const Case cases[] = {
        {"odd", utcSeconds(2003, 1, 1, 13, 45, 31), packDate(2003, 1, 1), packTime(13, 45, 30)},
        {"leap", utcSeconds(2024, 2, 29, 8, 0, 58), packDate(2024, 2, 29), packTime(8, 0, 58)},
        {"first", utcSeconds(1980, 1, 1), packDate(1980, 1, 1), 0},
        {"before", utcSeconds(1979, 12, 31, 23, 59, 59), packDate(1980, 1, 1), 0},
        {"last", utcSeconds(2107, 12, 31, 23, 59, 59), lastDate, lastTime},
        // The year after the last one must not wrap around to 1980.
        {"after", utcSeconds(2108, 1, 1), lastDate, lastTime},
        {"later", utcSeconds(2200, 6, 1, 12, 0, 0), lastDate, lastTime},
    };
    TempTree t;
    for (const Case& c : cases) {
        t.file(c.name);
        ASSERT_TRUE(t.stamp(c.name, c.seconds)) << c.name;
    }
    std::map<std::string, platform::FindRecord> byName;
    platform::FindRecord r;
    const std::string pattern = t.drive() + "\\*";
    platform::FindHandle h = platform::operations.findFirst(pattern.c_str(), &r);
    ASSERT_NE(h, nullptr);
    do {
        byName[r.name] = r;
    } while (platform::operations.findNext(h, &r));
    platform::operations.findClose(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(byName.count(c.name), 1u);
        EXPECT_EQ(byName[c.name].date, c.date);
        EXPECT_EQ(byName[c.name].time, c.time);
    }
}

}  // namespace
