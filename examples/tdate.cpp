// SPDX-License-Identifier: MIT
// tdate: reads dates and times in every form the library knows, from its
// arguments or its standard input, and prints each in the short and the
// long form; also counts the days between two dates and moves a date by a
// number of days.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <tessel/tessel.h>

#include "cli.h"

namespace {

enum OptionId { optBetween = 1, optAdd, optIso, optHelp };

option options[] = {
    {0, optBetween, "between", "between", "the days from the first date to the second"},
    {2, optAdd, "add", "add:N", "move each date N days (N < 0: back)"},
    {0, optIso, "iso", "iso", "print dates as 2026-12-13 and times as 19:05:09"},
    {0, optHelp, "help", "help", "print this help"},
    {0, 0, nullptr, nullptr, nullptr},
};

Program program = {
    "tdate",
    "[DATE or TIME]...",
    "Read each DATE or TIME, or each line of the standard input when there\n"
    "is none, and print it in the short and the long form.",
    nullptr,  // made by formsHelp, with the forms this build reads
    options,
};

int iso = 0;  // -iso: dates as YYYY-MM-DD, times on the 24-hour clock

// formsHelp(): the text after the option listing: which texts are dates,
// which are times, with examples in the forms this build of the library
// reads and prints, and the exit status.
std::string formsHelp() {
    const Date date(13, 12, 2026);
    const CString numeric = date.shortCString();
    const CString clock = Time(19, 5, 9).shortCString();
    const CString clockLong = Time(13, 12, 26).longCString();
    std::string text;
    text += "Dates, from 1 January 1970 to 31 December 2058:\n";
    text += "  today               the machine's local date\n";
    text += "  2026-12-13          ISO 8601: year, month and day\n";
    text += std::string("  ") + static_cast<const char*>(numeric) +
            "          three numbers in this order, with any one separator\n";
    text += "  13 Dec 2026         with the month's name, as also 13th Dec 2026,\n";
    text += "                      Dec 13 2026 and Dec 13th 2026\n";
    text += "A date's year has four digits.\n\n";
    text += "Times:\n";
    text += "  now                 the machine's local time\n";
    text += "  19:05, 19:05:09     hours, minutes and seconds, with any one separator\n";
    text += "  7:05pm, 7:05:09pm   the same with am or pm\n";
    text += std::string("Two or three numbers of one or two digits are a time: 13-12-26 is\n") +
            static_cast<const char*>(clockLong) + ", not a date; 19:05 prints as " +
            static_cast<const char*>(clock) + ".\n\n";
    text += "Exit status:\n";
    text += "  0 when every text was read, 1 when one is neither a date nor a time\n";
    text += "  or lies outside 1970 to 2058, 2 on a bad option.\n";
    return text;
}

// inDateForm(text): 1 when text has the shape of a date, valid or not.
int inDateForm(const CString& text) {
    return text == Date::ddmmyyFormat || text == Date::ddmmmyyFormat1 ||
           text == Date::ddmmmyyFormat2 || text == Date::ddmmmyyFormat3 ||
           text == Date::ddmmmyyFormat4;
}

// inTimeForm(text): 1 when text is a time; Time(text) alone cannot tell,
// since text in no time form reads as midnight.
int inTimeForm(const CString& text) {
    return text == Time::timeFormat1 || text == Time::timeFormat2 || text == Time::timeFormat3 ||
           text == Time::timeFormat4;
}

// dayOfMonth(date): the day within its month (Date keeps it to itself).
int dayOfMonth(const Date& date) {
    return static_cast<short>(date) - static_cast<short>(Date(1, date.month(), date.year())) + 1;
}

// dateText(date): the short form, or YYYY-MM-DD with -iso.
CString dateText(const Date& date) {
    if (!iso) return date.shortCString();
    return sformat("%04d-%02d-%02d", date.year(), date.month(), dayOfMonth(date));
}

void printDate(const char* label, const Date& date) {
    std::printf("%s  ->  %s  %s\n", label, static_cast<const char*>(dateText(date)),
                static_cast<const char*>(date.longCString()));
}

void printTime(const char* label, const Time& time) {
    if (iso) {
        std::printf("%s  ->  %02u:%02u  %02u:%02u:%02u\n", label, time.hours(), time.minutes(),
                    time.hours(), time.minutes(), time.seconds());
        return;
    }
    std::printf("%s  ->  %s  %s\n", label, static_cast<const char*>(time.shortCString()),
                static_cast<const char*>(time.longCString()));
}

// fail(text, why): the message for a text tdate cannot use; 0.
int fail(const CString& text, const char* why) {
    complain(program, "\"%s\" %s", static_cast<const char*>(text), why);
    return 0;
}

// why(date): what is wrong with an invalid date read from text: a date
// built from a year outside the range keeps no fields, one with a month or
// day that does not exist keeps its year and month.
CString why(const Date& date) {
    if (date.year() == 0) return CString("lies outside 1970 to 2058");
    if (date.month() < 1 || date.month() > 12) return CString("names no month");
    return sformat("names no day of %s %d", Date::monthName[date.month() - 1], date.year());
}

// isoDate: four digits, two and two, with hyphens.
RegExp& isoForm() {
    static RegExp form("^[0-9]\\{4\\}-[0-9]\\{2\\}-[0-9]\\{2\\}$", 0);
    return form;
}

// readDate(text, date, problem): 1 with the date when text is a valid date
// (today, YYYY-MM-DD or one of the library's forms); 0 with the problem
// when it has the shape of a date that does not exist; -1 when it has no
// date's shape.
int readDate(const CString& text, Date& date, CString& problem) {
    if (text == "today") {
        date = systemDate();
        if (static_cast<short>(date) == 0) problem = "lies outside 1970 to 2058";
        return static_cast<short>(date) != 0 ? 1 : 0;
    }
    if (text == isoForm()) {
        const char* s = text;
        const int year = std::atoi(s);
        const int month = std::atoi(s + 5);
        const int day = std::atoi(s + 8);
        date = Date(static_cast<short>(day), static_cast<short>(month), static_cast<short>(year));
    } else if (Date::gIsValidDate(text)) {
        date = Date(text);
    } else if (inDateForm(text)) {
        date = Date(text);
    } else {
        return -1;
    }
    if (static_cast<short>(date) != 0) return 1;
    problem = why(date);
    return 0;
}

// show(text, days): prints one date (moved by days) or time; 0 after a
// complaint.
int show(const CString& text, long days) {
    Date date;
    CString problem;
    const int isDate = readDate(text, date, problem);
    if (isDate == 1) {
        if (days == 0) {
            printDate(text, date);
            return 1;
        }
        const long target = static_cast<short>(date) + days;
        if (target < 1 || target > 32507)
            return fail(text, "moved that far leaves 1970 to 2058");
        CString label = sformat("%s %+ld days", static_cast<const char*>(text), days);
        printDate(label, Date(static_cast<short>(target)));
        return 1;
    }
    if (text == "now") {
        printTime(text, systemTime());
        return 1;
    }
    // 19:05:09 has the shape of a numeric date too: a time comes first.
    if (inTimeForm(text)) {
        const Time time(text);
        if (static_cast<long>(time) >= 24L * 60 * 60) return fail(text, "is no time of day");
        printTime(text, time);
        return 1;
    }
    if (isDate == 0) return fail(text, problem);
    return fail(text, "is neither a date nor a time");
}

// between(first, second): prints the days from the first date to the second.
int between(const CString& first, const CString& second) {
    Date from;
    Date to;
    CString problem;
    if (readDate(first, from, problem) != 1) return fail(first, "is not a date");
    if (readDate(second, to, problem) != 1) return fail(second, "is not a date");
    const CString a = iso ? dateText(from) : from.longCString();
    const CString b = iso ? dateText(to) : to.longCString();
    std::printf("%d days from %s to %s\n", to - from, static_cast<const char*>(a),
                static_cast<const char*>(b));
    return 1;
}

}  // namespace

int main(int, char** argv) {
    useProgramSwitches();
    const std::string details = formsHelp();
    program.details = details.c_str();
    int countBetween = 0;
    long days = 0;
    int index = 1;
    for (int id; (id = readOption(program, index, argv)) != -1;) {
        switch (id) {
            case optBetween:
                countBetween = 1;
                break;
            case optAdd: {
                char* end = nullptr;
                days = std::strtol(getoptArg, &end, 10);
                if (getoptArg.length() == 0 || *end != '\0' || days < SHRT_MIN || days > SHRT_MAX)
                    optionError(program, "%s is not a number of days",
                                static_cast<const char*>(getoptArg));
                break;
            }
            case optIso:
                iso = 1;
                break;
            case optHelp:
                printHelp(program);
                return 0;
        }
    }

    std::vector<CString> texts;
    for (; argv[index] != nullptr; ++index)
        texts.push_back(CString(argv[index]));
    if (texts.empty()) {
        // One text per line, however long; blank lines are skipped.
        std::string line;
        for (int c; (c = std::getchar()) != EOF || !line.empty();) {
            if (c != '\n' && c != EOF) {
                if (c != '\r') line += static_cast<char>(c);
                continue;
            }
            if (!line.empty()) texts.push_back(CString(line.c_str()));
            line.clear();
        }
    }

    if (countBetween) {
        if (texts.size() != 2) optionError(program, "-between needs two dates");
        return between(texts[0], texts[1]) ? 0 : 1;
    }
    int ok = 1;
    for (const CString& text : texts)
        ok = show(text, days) && ok;
    return ok ? 0 : 1;
}
