// SPDX-License-Identifier: MIT
// tessel's matching beside the C and C++ libraries, one loop body per
// workload and one line per implementation, each checking its result
// inside the timed loop against an answer computed before timing.
//
//   wildcard */     FileExp2RegExp + RegExp::operator== against
//                   fnmatch(FNM_CASEFOLD), over a million entry names
//   expression */   RegExp::match against regexec (with and without
//                   REG_NOSUB) and std::regex basic, over the same names
//   parse */        Date(const CString&) and Time(const CString&) against
//                   strptime, one text form per line
//   print */        Date and Time shortCString / longCString against
//                   strftime
#include <benchmark/benchmark.h>
#include <fnmatch.h>
#include <regex.h>

#include <cstring>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "names.h"
#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"
#include "tessel/time.h"

namespace {

// Built on the first call and kept, so the walk under /usr (or the generated list) is paid once
// per run, and every answer vector and timed loop indexes the same list: expected[i] always
// belongs to list[i].
const std::vector<std::string>& names() {
    static const std::vector<std::string> list = entryNames(1000000);
    return list;
}

// The loop every name workload runs: one name per iteration, cycling
// through the list, the answer checked against the expected one.
template <class Match>
void overNames(benchmark::State& state, const std::vector<char>& expected, Match match) {
    const std::vector<std::string>& list = names();
    size_t i = 0;
    // Only this loop is timed; the answers and any compiled pattern the caller hands in are made
    // before it.
    for (auto _ : state) {
        const bool found = match(list[i].c_str());
        // expected holds 0 or 1 per name, so it is turned into a bool before the comparison; a
        // mismatch ends the run as an error instead of giving a fast time.
        if (found != (expected[i] != 0)) {
            state.SkipWithError(("wrong answer on " + list[i]).c_str());
            break;
        }
        // Wraps to the first name, so a run longer than the list goes through it again instead of
        // reading past its end.
        if (++i == list.size()) i = 0;
    }
    // One item per iteration, since each iteration tests exactly one name.
    state.SetItemsProcessed(state.iterations());
}

// ---- Wildcards ------------------------------------------------------------

// What each wildcard stresses: a literal tail (most names fail at once), a
// run of closures that must each find a letter, and a leading class with
// a closure and a one-character wildcard.
const char* const wildcards[] = {"*.h", "*a*b*c*", "[a-m]*.?pp"};

// fnmatch returns 0 on a match, and FNM_CASEFOLD makes it ignore case. Each benchmark calls this
// before its loop, so the million reference calls are not timed.
std::vector<char> fnmatchAnswers(const char* wildcard) {
    std::vector<char> answers;
    for (const std::string& n : names())
        answers.push_back(fnmatch(wildcard, n.c_str(), FNM_CASEFOLD) == 0);
    return answers;
}

// Two benchmarks per wildcard, "/tessel" and "/fnmatch", both checked against the same fnmatch
// answers. The lambdas capture only the pointer w, which points at a string literal and so
// outlives registration.
void registerWildcards() {
    for (const char* w : wildcards) {
        const std::string name = std::string("wildcard ") + w;
        benchmark::RegisterBenchmark((name + "/tessel").c_str(), [w](benchmark::State& state) {
            const std::vector<char> expected = fnmatchAnswers(w);
            // The wildcard is converted to an expression once, outside the timed loop, so only the
            // comparison with each name is measured.
            RegExp r = FileExp2RegExp(w);
            overNames(state, expected, [&](const char* s) { return r == s; });
        });
        benchmark::RegisterBenchmark((name + "/fnmatch").c_str(), [w](benchmark::State& state) {
            const std::vector<char> expected = fnmatchAnswers(w);
            overNames(state, expected,
                      [&](const char* s) { return fnmatch(w, s, FNM_CASEFOLD) == 0; });
        });
    }
}

// ---- Expressions ----------------------------------------------------------

// A whole-name class run before a literal tail; a counted class searched
// for at every start (a digit run, then "-x", which few names hold); and a
// doubled letter through a group and a back-reference.
const char* const expressions[] = {"^[a-z]*\\.c$", "[0-9]\\{2,4\\}-x", "\\([a-z]\\)\\1"};

// Reference answers for the expression workloads. REG_NOSUB is enough here because only whether a
// name matches is kept, not where.
std::vector<char> regexecAnswers(const char* expression) {
    regex_t re;
    regcomp(&re, expression, REG_NOSUB);
    std::vector<char> answers;
    for (const std::string& n : names())
        answers.push_back(regexec(&re, n.c_str(), 0, nullptr, 0) == 0);
    regfree(&re);
    return answers;
}

// Four benchmarks per expression: tessel, regexec recording the match position, regexec with
// REG_NOSUB, and std::regex. All are checked against the same regexec answers.
void registerExpressions() {
    for (const char* e : expressions) {
        const std::string name = std::string("expression ") + e;
        benchmark::RegisterBenchmark((name + "/tessel").c_str(), [e](benchmark::State& state) {
            const std::vector<char> expected = regexecAnswers(e);
            RegExp r(e, 0);
            // match returns nonzero on a match; only that is compared, not the position.
            overNames(state, expected, [&](const char* s) { return r.match(s) != 0; });
        });
        benchmark::RegisterBenchmark((name + "/regexec").c_str(), [e](benchmark::State& state) {
            const std::vector<char> expected = regexecAnswers(e);
            regex_t re;
            // Flags 0 (no REG_NOSUB), so regexec fills where[0] with the whole match's offsets,
            // and the cost of locating the match is timed along with finding it.
            regcomp(&re, e, 0);
            regmatch_t where[1];
            overNames(state, expected,
                      [&](const char* s) { return regexec(&re, s, 1, where, 0) == 0; });
            regfree(&re);
        });
        benchmark::RegisterBenchmark((name + "/regexec REG_NOSUB").c_str(),
                                     [e](benchmark::State& state) {
                                         const std::vector<char> expected = regexecAnswers(e);
                                         regex_t re;
                                         // With REG_NOSUB no positions are recorded, so nmatch is
                                         // 0 and no array is passed.
                                         regcomp(&re, e, REG_NOSUB);
                                         overNames(state, expected, [&](const char* s) {
                                             return regexec(&re, s, 0, nullptr, 0) == 0;
                                         });
                                         regfree(&re);
                                     });
        benchmark::RegisterBenchmark((name + "/std::regex").c_str(), [e](benchmark::State& state) {
            const std::vector<char> expected = regexecAnswers(e);
            // std::regex::basic is the POSIX basic grammar that regcomp uses without REG_EXTENDED,
            // so \{2,4\}, \( \) and \1 are read the same way by all three.
            const std::regex re(e, std::regex::basic);
            // regex_search, unlike regex_match, succeeds on a match anywhere in the name, as
            // regexec does.
            overNames(state, expected, [&](const char* s) { return std::regex_search(s, re); });
        });
    }
}

// ---- Date and time text ---------------------------------------------------

struct TextForm {
    // Benchmark name shown before "/tessel" or "/strptime".
    const char* label;
    const char* text;
    // The strptime format that reads text to the same value.
    const char* strptimeFormat;
};

// 7 January 1980 in each date form, and 19:05:09 (or 19:05) in each time
// form; strptime reads the same text with the equivalent format (the
// ordinal suffix as literal text).
const TextForm dateForms[] = {
    {"date 07-01-1980", "07-01-1980", "%d-%m-%Y"},
    {"date 7th Jan 1980", "7th Jan 1980", "%dth %b %Y"},
    {"date 7 Jan 1980", "7 Jan 1980", "%d %b %Y"},
    {"date Jan 7th 1980", "Jan 7th 1980", "%b %dth %Y"},
    {"date Jan 7 1980", "Jan 7 1980", "%b %d %Y"},
};
const TextForm timeForms[] = {
    {"time 7:05", "7:05", "%H:%M"},
    {"time 19:05:09", "19:05:09", "%H:%M:%S"},
    {"time 7:05pm", "7:05pm", "%I:%M%p"},
    {"time 7:05:09pm", "7:05:09pm", "%I:%M:%S%p"},
};

// Two benchmarks per text form: tessel's constructor and strptime. Every date form is checked
// against 7 January 1980. Each time form's expected seconds since midnight are worked out from its
// own text before registering.
void registerParsing() {
    for (const TextForm& f : dateForms) {
        benchmark::RegisterBenchmark((std::string("parse ") + f.label + "/tessel").c_str(),
                                     [f](benchmark::State& state) {
                                         // The CString is made once, outside the loop, so only the
                                         // parse itself is timed.
                                         const CString text(f.text);
                                         const Date want(7, 1, 1980);
                                         for (auto _ : state) {
                                             const Date d(text);
                                             if (d != want) {
                                                 state.SkipWithError("wrong date");
                                                 break;
                                             }
                                         }
                                     });
        benchmark::RegisterBenchmark((std::string("parse ") + f.label + "/strptime").c_str(),
                                     [f](benchmark::State& state) {
                                         for (auto _ : state) {
                                             // Zeroed on every iteration, since strptime sets only
                                             // the fields its format names.
                                             std::tm t{};
                                             const char* end = strptime(f.text, f.strptimeFormat, &t);
                                             // strptime returns null when the text does not fit
                                             // the format. tm_mon counts from 0 and tm_year from
                                             // 1900, so January 1980 is 0 and 80.
                                             if (!end || t.tm_mday != 7 || t.tm_mon != 0 ||
                                                 t.tm_year != 80) {
                                                 state.SkipWithError("wrong date");
                                                 break;
                                             }
                                         }
                                     });
    }
    for (const TextForm& f : timeForms) {
        // A time holds seconds when a second colon follows the first: "7:05" has none, "19:05:09"
        // has one.
        const bool seconds = std::strchr(std::strchr(f.text, ':') + 1, ':') != nullptr;
        // The hour is 19 for the pm forms and for the 24-hour "19:05:09", whose text starts with
        // '1'; "7:05" stays at 7.
        const bool pm = std::strstr(f.text, "pm") != nullptr || f.text[0] == '1';
        const int hour = pm ? 19 : 7;
        // Seconds since midnight: "7:05:09pm" gives 19*3600 + 5*60 + 9 = 68709, and "7:05" gives
        // 7*3600 + 300 = 25500.
        const long count = hour * 3600L + 5 * 60 + (seconds ? 9 : 0);
        benchmark::RegisterBenchmark((std::string("parse ") + f.label + "/tessel").c_str(),
                                     [f, count](benchmark::State& state) {
                                         const CString text(f.text);
                                         for (auto _ : state) {
                                             const Time t(text);
                                             // Time's conversion to long is compared with that
                                             // seconds count.
                                             if (static_cast<long>(t) != count) {
                                                 state.SkipWithError("wrong time");
                                                 break;
                                             }
                                         }
                                     });
        benchmark::RegisterBenchmark((std::string("parse ") + f.label + "/strptime").c_str(),
                                     [f, count](benchmark::State& state) {
                                         for (auto _ : state) {
                                             std::tm t{};
                                             const char* end = strptime(f.text, f.strptimeFormat, &t);
                                             // With %p, strptime turns 7 pm into tm_hour 19, so
                                             // the 12-hour and 24-hour forms sum to the same count
                                             // tessel is checked against.
                                             if (!end || t.tm_hour * 3600L + t.tm_min * 60 +
                                                                 t.tm_sec != count) {
                                                 state.SkipWithError("wrong time");
                                                 break;
                                             }
                                         }
                                     });
    }
}

// ---- Printing -------------------------------------------------------------

// 1000 consecutive days from 7 January 1980, and 1000 times of day spread
// over the clock, each with its expected text made by strftime.
struct Printed {
    // dates, times, tms and the four text vectors are parallel: index i in each describes the same
    // day and time of day.
    std::vector<Date> dates;
    std::vector<Time> times;
    // The broken-down form that the strftime benchmarks print from.
    std::vector<std::tm> tms;
    std::vector<std::string> dateShort, dateLong, timeShort, timeLong;
};

// English ordinal suffix for a day of the month. Days 11, 12 and 13 fall to the default and get
// "th".
const char* suffixOf(int day) {
    switch (day) {
        case 1: case 21: case 31: return "st";
        case 2: case 22: return "nd";
        case 3: case 23: return "rd";
        default: return "th";
    }
}

// ASCII lower-casing, used to turn strftime's "AM"/"PM" into the lower-case form the time texts
// are kept in.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Built once, on first use. That first use is f.expected() in whichever printing benchmark runs
// first, before its timed loop.
const Printed& printed() {
    static const Printed p = [] {
        Printed r;
        // Advanced by one day with d += 1, in step with tm_mday += i below, so dates[i] and tms[i]
        // name the same day.
        Date d(7, 1, 1980);
        char buffer[64];
        for (int i = 0; i < 1000; ++i, d += 1) {
            std::tm t{};
            t.tm_mday = 7;
            t.tm_mon = 0;
            t.tm_year = 80;
            // Day i past 7 January is written as an overflowing tm_mday. For example, i = 25 gives
            // 32, which mktime turns into 1 February.
            t.tm_mday += i;
            t.tm_isdst = 0;
            std::mktime(&t);  // normalises the day, fills the weekday
            // Spreads i over the day: i = 0 gives 0 (00:00:00), i = 500 gives 43242 (12:00:42),
            // and i = 999 gives 86399 (23:59:59). The largest product, 999 * 86399, fits in an
            // int.
            const int seconds = (i * 86399) / 999;
            // Set after mktime, so the time of day plays no part in normalising the date.
            t.tm_hour = seconds / 3600;
            t.tm_min = seconds / 60 % 60;
            t.tm_sec = seconds % 60;
            r.dates.push_back(d);
            r.times.push_back(Time(static_cast<unsigned short>(t.tm_hour),
                                   static_cast<unsigned short>(t.tm_min),
                                   static_cast<unsigned short>(t.tm_sec)));
            r.tms.push_back(t);
            // The short date form, e.g. "07-01-1980" for i = 0.
            std::strftime(buffer, sizeof buffer, "%d-%m-%Y", &t);
            r.dateShort.push_back(buffer);
            // The long date is the weekday and zero-padded day, then the ordinal suffix, then " %b
            // %Y", e.g. "Mon 07th Jan 1980" for i = 0.
            std::strftime(buffer, sizeof buffer, "%a %d", &t);
            std::string longForm = std::string(buffer) + suffixOf(t.tm_mday);
            std::strftime(buffer, sizeof buffer, " %b %Y", &t);
            r.dateLong.push_back(longForm + buffer);
            std::strftime(buffer, sizeof buffer, "%I:%M%p", &t);
            r.timeShort.push_back(lower(buffer));
            std::strftime(buffer, sizeof buffer, "%I:%M:%S%p", &t);
            r.timeLong.push_back(lower(buffer));
        }
        return r;
    }();
    return p;
}

// Case-insensitive, since strftime's %p gives upper case while the expected times are lower case.
bool sameIgnoringCase(const char* a, const std::string& b) {
    return strcasecmp(a, b.c_str()) == 0;
}

// Cycles through the expected texts, one per iteration. print gets the index and the wanted text
// and returns whether its output equals it; a mismatch ends the run as an error.
template <class Print>
void printLoop(benchmark::State& state, const std::vector<std::string>& expected, Print print) {
    size_t i = 0;
    for (auto _ : state) {
        if (!print(i, expected[i])) {
            state.SkipWithError(("wrong text, want " + expected[i]).c_str());
            break;
        }
        if (++i == expected.size()) i = 0;
    }
}

// Two benchmarks per printed form, tessel and strftime, both checked against the texts built by
// printed().
void registerPrinting() {
    struct Form {
        const char* label;
        const char* strftimeFormat;
        // The captureless lambdas below convert to these plain function pointers. expected returns
        // the wanted texts, and tessel prints entry i with the library.
        const std::vector<std::string>& (*expected)();
        CString (*tessel)(size_t);
    };
    // Static because the registered lambdas capture f by reference and run after this function has
    // returned.
    static const Form forms[] = {
        {"date short", "%d-%m-%Y", [] () -> const std::vector<std::string>& { return printed().dateShort; },
         [](size_t i) { return printed().dates[i].shortCString(); }},
        {"date long", "%a %d__ %b %Y", [] () -> const std::vector<std::string>& { return printed().dateLong; },
         [](size_t i) { return printed().dates[i].longCString(); }},
        {"time short", "%I:%M%p", [] () -> const std::vector<std::string>& { return printed().timeShort; },
         [](size_t i) { return printed().times[i].shortCString(); }},
        {"time long", "%I:%M:%S%p", [] () -> const std::vector<std::string>& { return printed().timeLong; },
         [](size_t i) { return printed().times[i].longCString(); }},
    };
    for (const Form& f : forms) {
        const std::string name = std::string("print ") + f.label;
        benchmark::RegisterBenchmark((name + "/tessel").c_str(), [&f](benchmark::State& state) {
            printLoop(state, f.expected(), [&](size_t i, const std::string& want) {
                const CString text = f.tessel(i);
                // Compared exactly, so tessel must reproduce the long dates' case and the
                // lower-cased times.
                return want == static_cast<const char*>(text);
            });
        });
        benchmark::RegisterBenchmark((name + "/strftime").c_str(), [&f](benchmark::State& state) {
            // Of the four forms, only the long date format holds "__", the place the ordinal
            // suffix is written into.
            const bool longDate = std::strstr(f.strftimeFormat, "__") != nullptr;
            printLoop(state, f.expected(), [&](size_t i, const std::string& want) {
                char buffer[64];
                const std::tm& t = printed().tms[i];
                if (longDate) {
                    // The ordinal suffix is not a strftime conversion: the
                    // two underscores are overwritten with it, as setTH does.
                    std::strftime(buffer, sizeof buffer, f.strftimeFormat, &t);
                    const char* s = suffixOf(t.tm_mday);
                    // Nothing here calls setlocale, so the program runs in the C locale, where "%a
                    // %d" prints six characters. The underscores therefore sit at 6 and 7: "Mon
                    // 07__ Jan 1980" becomes "Mon 07th Jan 1980".
                    buffer[6] = s[0];
                    buffer[7] = s[1];
                } else {
                    std::strftime(buffer, sizeof buffer, f.strftimeFormat, &t);
                }
                // Compared ignoring case, since the strftime times still carry upper-case AM/PM.
                return sameIgnoringCase(buffer, want);
            });
        });
    }
}

}  // namespace

// Every benchmark is registered before Initialize, which removes the library's own flags from
// argv. Any argument left over is reported, and the program exits with status 1.
int main(int argc, char** argv) {
    registerWildcards();
    registerExpressions();
    registerParsing();
    registerPrinting();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
