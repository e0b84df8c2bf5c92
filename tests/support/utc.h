// SPDX-License-Identifier: MIT
// Test support: conversions between calendar fields and POSIX time in UTC,
// computed here so that no platform's runtime (timegm, gmtime_r) is needed.
#ifndef TESSEL_TESTS_SUPPORT_UTC_H
#define TESSEL_TESTS_SUPPORT_UTC_H

namespace tessel_test {

// UtcFields: a moment broken down in UTC; month 1-12.
struct UtcFields {
    long long year;
    int month, day, hour, minute, second;
};

// utcSeconds(...): the seconds since 1970-01-01 00:00:00 UTC of a moment in
// the proleptic Gregorian calendar; fields out of range are not checked.
inline long long utcSeconds(long long year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0) {
    // Count years from March so that the leap day ends the year.
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const int shifted = month > 2 ? month - 3 : month + 9;
    const long long dayOfYear = (153 * shifted + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600LL + minute * 60LL + second;
}

// utcFields(seconds): the inverse of utcSeconds.
inline UtcFields utcFields(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shifted = static_cast<int>((5 * dayOfYear + 2) / 153);
    UtcFields f;
    f.day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    f.month = shifted < 10 ? shifted + 3 : shifted - 9;
    f.year = yearOfEra + era * 400 + (f.month <= 2 ? 1 : 0);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

}  // namespace tessel_test

#endif  // TESSEL_TESTS_SUPPORT_UTC_H
