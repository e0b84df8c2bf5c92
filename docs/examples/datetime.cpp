// SPDX-License-Identifier: MIT
// Dates and times: the text forms, arithmetic, weekdays, and text that is
// no time.
#include <cstdio>

#include <tessel/tessel.h>

int main() {
    // Five forms of one date.
    const char* forms[] = {"7-1-1980", "7th Jan 1980", "7 Jan 1980", "Jan 7th 1980", "Jan 7 1980"};
    for (const char* form : forms) {
        Date date{CString(form)};
        std::printf("%-13s %s  %s\n", form, static_cast<const char*>(date.shortCString()),
                    static_cast<const char*>(date.longCString()));
    }

    // Arithmetic in days; the weekday from 1 (Monday) to 7 (Sunday).
    Date leap(29, 2, 2024);
    Date later = leap;
    later += 366;
    std::printf("%s + 366 days = %s, %d days apart, weekday %d\n",
                static_cast<const char*>(leap.shortCString()),
                static_cast<const char*>(later.longCString()), later - leap, later.dayOfWeek());

    // Text that names no date gives the invalid date, which prints empty.
    Date bad{CString("30 Feb 2024")};
    std::printf("30 Feb 2024 valid: %d, as text: [%s]\n", Date::gIsValidDate("30 Feb 2024"),
                static_cast<const char*>(bad.shortCString()));

    // Times: four forms, printed on the 12-hour clock.
    const char* times[] = {"7:05", "19:05:09", "7:05pm", "12:30am"};
    for (const char* form : times) {
        Time time{CString(form)};
        std::printf("%-9s %s  %s\n", form, static_cast<const char*>(time.shortCString()),
                    static_cast<const char*>(time.longCString()));
    }

    // There is no invalid time: text that is no time reads as midnight.
    // Test the text against the format expressions first.
    CString teatime("teatime");
    const int isTime = teatime == Time::timeFormat1 || teatime == Time::timeFormat2 ||
                       teatime == Time::timeFormat3 || teatime == Time::timeFormat4;
    std::printf("teatime reads as %s; is a time: %d\n",
                static_cast<const char*>(Time(teatime).longCString()), isTime);

    // Times do not wrap at midnight.
    Time late(23, 30, 0);
    late += 3600;
    std::printf("23:30 + 1 hour = %ld seconds, hour %u\n", static_cast<long>(late), late.hours());
    return 0;
}
