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

namespace {

enum OptionId { optBetween = 1, optAdd, optHelp };

option options[] = {
    {0, optBetween, "between", "between", "the days from the first date to the second"},
    {2, optAdd, "add", "add:N", "move each date N days (N < 0: back)"},
    {0, optHelp, "help", "help", "print this listing"},
    {0, 0, nullptr, nullptr, nullptr},
};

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

void printDate(const char* label, const Date& date) {
    std::printf("%s  ->  %s  %s\n", label, static_cast<const char*>(date.shortCString()),
                static_cast<const char*>(date.longCString()));
}

// complain(text, why): the message for a text tdate cannot use; status 1.
int complain(const CString& text, const char* why) {
    std::fflush(stdout);
    std::fprintf(stderr, "tdate: \"%s\" %s\n", static_cast<const char*>(text), why);
    return 0;
}

// show(text, days): prints one date (moved by days) or time; 0 after a
// complaint.
int show(const CString& text, long days) {
    if (Date::gIsValidDate(text)) {
        const Date date(text);
        if (days == 0) {
            printDate(text, date);
            return 1;
        }
        const long target = static_cast<short>(date) + days;
        if (target < 1 || target > 32507)
            return complain(text, "moved that far leaves 1970 to 2058");
        CString label = sformat("%s %+ld days", static_cast<const char*>(text), days);
        printDate(label, Date(static_cast<short>(target)));
        return 1;
    }
    // 19:05:09 has the shape of a numeric date too: a time comes first.
    if (inTimeForm(text)) {
        const Time time(text);
        if (static_cast<long>(time) >= 24L * 60 * 60) return complain(text, "is no time of day");
        std::printf("%s  ->  %s  %s\n", static_cast<const char*>(text),
                    static_cast<const char*>(time.shortCString()),
                    static_cast<const char*>(time.longCString()));
        return 1;
    }
    if (inDateForm(text)) return complain(text, "names no day of 1970 to 2058");
    return complain(text, "is neither a date nor a time");
}

// between(first, second): prints the days from the first date to the second.
int between(const CString& first, const CString& second) {
    if (!Date::gIsValidDate(first)) return complain(first, "is not a date");
    if (!Date::gIsValidDate(second)) return complain(second, "is not a date");
    const Date from(first);
    const Date to(second);
    std::printf("%d days from %s to %s\n", to - from, static_cast<const char*>(from.longCString()),
                static_cast<const char*>(to.longCString()));
    return 1;
}

}  // namespace

int main(int, char** argv) {
    getoptError = 1;  // a bad option prints its message and the listing, exit 3
    int countBetween = 0;
    long days = 0;
    int index = 1;
    for (int id; (id = getopt(index, argv, options)) != -1;) {
        switch (id) {
            case optBetween:
                countBetween = 1;
                break;
            case optAdd: {
                char* end = nullptr;
                days = std::strtol(getoptArg, &end, 10);
                if (getoptArg.length() == 0 || *end != '\0' || days < SHRT_MIN || days > SHRT_MAX) {
                    std::fprintf(stderr, "tdate: %s is not a number of days\n",
                                 static_cast<const char*>(getoptArg));
                    return 3;
                }
                break;
            }
            case optHelp:
                std::fprintf(stderr,
                             "usage: tdate [options] [DATE or TIME...]\n"
                             "without arguments, one date or time per input line\n");
                printOptions(options);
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
        if (texts.size() != 2) {
            std::fprintf(stderr, "tdate: between needs two dates\n");
            return 1;
        }
        return between(texts[0], texts[1]) ? 0 : 1;
    }
    int ok = 1;
    for (const CString& text : texts)
        ok = show(text, days) && ok;
    return ok ? 0 : 1;
}
