// SPDX-License-Identifier: MIT
// The two routes of the date and time readers compared: the scan the library
// takes while its static expressions hold their own patterns, and the search
// through each expression in turn, the reference. For hand-picked and
// generated texts both must read the same fields and leave the same match
// positions in all nine expressions; once a caller changes one expression,
// the library must take the searches.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "datetime/textforms.h"
#include "regexp/access.h"
#include "tessel/cstring.h"
#include "tessel/date.h"
#include "tessel/regexp.h"
#include "tessel/time.h"

// The library's internals are reached through its namespace.
using namespace tessel;

using detail::DateText;
using detail::RegExpAccess;
using detail::TextRoute;
using detail::TimeFields;

namespace {

const int expressionCount = 9;
RegExp* const expressions[expressionCount] = {
    &Time::timeFormat1,    &Time::timeFormat2,    &Time::timeFormat3,
    &Time::timeFormat4,    &Date::ddmmyyFormat,   &Date::ddmmmyyFormat1,
    &Date::ddmmmyyFormat2, &Date::ddmmmyyFormat3, &Date::ddmmmyyFormat4};
const char* const names[expressionCount] = {
    "timeFormat1",    "timeFormat2",    "timeFormat3",    "timeFormat4",   "ddmmyyFormat",
    "ddmmmyyFormat1", "ddmmmyyFormat2", "ddmmmyyFormat3", "ddmmmyyFormat4"};

// Every expression's positions before a read: a place of its own in this
// area, so that a position a route fails to set, or sets wrongly, shows.
char before[2 * expressionCount];

void prime() {
    for (int i = 0; i < expressionCount; ++i)
        RegExpAccess::recordAnchored(*expressions[i], before + i, before + expressionCount + i);
}

struct Outcome {
    TimeFields time;
    DateText date;
    const char* start[expressionCount];
    const char* end[expressionCount];
};

Outcome readBy(const CString& text, TextRoute route) {
    Outcome o;
    prime();
    o.time = detail::readTime(text, route);
    o.date = detail::readDate(text, route);
    for (int i = 0; i < expressionCount; ++i) {
        o.start[i] = expressions[i]->FirstMatchingChar();
        o.end[i] = expressions[i]->LastMatchingChar();
    }
    return o;
}

// shown(text): the text with bytes outside printable ASCII as \xNN, cut to
// a readable length.
std::string shown(const char* text) {
    std::string out;
    for (const char* p = text; *p && out.size() < 60; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return "|" + out + "|";
}

// expectSameRoutes(text): the library's route and the searches agree on
// text. Returns the number of expressions that matched it.
int expectSameRoutes(const CString& text) {
    SCOPED_TRACE(shown(text));
    const Outcome plain = readBy(text, TextRoute::plain);
    const Outcome chosen = readBy(text, TextRoute::chosen);
    EXPECT_EQ(chosen.time.hours, plain.time.hours);
    EXPECT_EQ(chosen.time.minutes, plain.time.minutes);
    EXPECT_EQ(chosen.time.seconds, plain.time.seconds);
    EXPECT_EQ(chosen.time.marker, plain.time.marker);
    EXPECT_EQ(chosen.date.form, plain.date.form);
    EXPECT_EQ(chosen.date.day, plain.date.day);
    EXPECT_EQ(chosen.date.month, plain.date.month);
    EXPECT_EQ(chosen.date.year, plain.date.year);
    EXPECT_EQ(std::string(chosen.date.name), std::string(plain.date.name));
    int matched = 0;
    for (int i = 0; i < expressionCount; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(chosen.start[i], plain.start[i]);
        EXPECT_EQ(chosen.end[i], plain.end[i]);
        matched += plain.end[i] != before + expressionCount + i;
    }
    return matched;
}

// Keeps every expression as it was and puts it back after the test, so
// that a test that changes one leaves the others' tests unharmed.
class TextFormsTest : public testing::Test {
  protected:
    void SetUp() override {
        for (RegExp* r : expressions)
            saved.push_back(*r);
    }
    void TearDown() override {
        for (int i = 0; i < expressionCount; ++i)
            *expressions[i] = saved[static_cast<size_t>(i)];
    }

  private:
    std::vector<RegExp> saved;
};

TEST_F(TextFormsTest, HandPickedTexts) {
    ASSERT_TRUE(detail::timeFormsInForce());
    ASSERT_TRUE(detail::dateFormsInForce());
    const char* const texts[] = {
        // Times, and near misses of each form.
        "7:05", "19.05", "19:05:09", "7:05pm", "7:05PM", "7:05pM", "7:05am", "12:05am",
        "0:05pm", "11:59:59pm", "13:00pm", "99:99", "7:05 pm", "7:05p", "7:05 ", "123:00", "7",
        "", "7:05:09:11", "7::05", "7:05pmx", "7:05p5", "7:05p5am", "7:05:p5", "7\xff" "05",
        "\xff" "7:05", "7:5:9Am", "007:05", "7:005", "1:2:3aM", "1:2:3am ", "1:2:3mp", "a1:2",
        "1:2a", "1:2:3a", "12:34:56:78pm", "1:2Pm", "1:2Xm", "1:2am3", ":05", "7:", "7:05:",
        "7:05:am", "7h05h09", "7\n05", "7:05\xe0m",
        // Dates, and near misses of each form.
        "07-01-1980", "7/1/1980", "7.1.1980", "7x1y1980", "7 1 1980", "007-001-1980",
        "07-01-80", "1980-01-07", "29-02-2000", "29-02-1999", "7th Jan 1980", "7 Jan 1980",
        "Jan 7th 1980", "Jan 7 1980", "7 jan 1980", "7st Jan 1980", "7TH Jan 1980",
        "7 Jna 1980", "7 January 1980", "7-Jan-1980", " 7 Jan 1980", "7 Jan 1980 ",
        "7  Jan 1980", "Mon 07th Jan 1980", "7thJan 1980", "7th Jan1980", "Jan 7th1980",
        "Ja 7 1980", "Janu 7 1980", "J4n 7 1980", "7 J\xe9n 1980", "7\xff" "1\xff" "1980",
        "99999999999-1-1980", "1-1-", "1--1980", "7 Jan 19a0", "Jan  7 1980", "Jan 7  1980",
        "7sh Jan 1980", "7tt Jan 1980", "7xh Jan 1980", "7td Jan 1980", "Jan 7rd 1980",
        "Jan 7 1980x", "7 Jan 1980\xff", "1-2", "1-2-3-4", "7 Jan 1", "Jan 7", "7th Jan",
        // Texts in both families' alphabets.
        "7:05 Jan 1980", "12:30", "12-30-45", "1 2 3"};
    int matched = 0;
    for (const char* t : texts)
        matched += expectSameRoutes(CString(t));
    EXPECT_GT(matched, 30);
}

TEST_F(TextFormsTest, LongDigitRunsAndTextsCutAtANul) {
    // An open count takes at most 20001 digits, so a run of 20002 matches
    // no form, wherever it stands.
    int matched = 0;
    for (const size_t n : {20001u, 20002u}) {
        const std::string run(n, '1');
        const std::string texts[] = {run + "-1-1980",        "1-" + run + "-1980",
                                     "1-1-" + run,           run + "th Jan 1980",
                                     run + " Jan 1980",      "7 Jan " + run,
                                     "Jan " + run + "th 1980", "Jan 7 " + run,
                                     std::string(n, '0') + "Jan 5 1980",
                                     run + ":05"};
        for (const std::string& t : texts)
            matched += expectSameRoutes(CString(t.c_str()));
    }
    EXPECT_EQ(matched, 8);  // each form once with 20001 digits

    // A CString holding a NUL is matched up to it, by both routes.
    CString time("7:05\xffpm");
    time[5] = '\0';
    EXPECT_EQ(expectSameRoutes(time), 1);
    CString date("7 Jan 19x0");
    EXPECT_EQ(expectSameRoutes(date), 0);
    date[9] = '\0';  // 7 Jan 19
    EXPECT_EQ(expectSameRoutes(date), 1);
}

// Generated texts: bytes drawn from both families' alphabets, and the
// forms' own texts with a byte or two changed, added or dropped.
TEST_F(TextFormsTest, GeneratedTexts) {
    std::mt19937 rng(20261212);
    const std::string alphabet = "0123456789:. -/apmAPMnstrdhJjaNFeb\xff";
    const char* const seeds[] = {"7:05",       "19:05:09",   "7:05pm",      "7:05:09PM",
                                 "07-01-1980", "7th Jan 1980", "7 Jan 1980", "Jan 7th 1980",
                                 "Jan 7 1980"};
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    int matched = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        if (i % 2 == 0) {
            const size_t length = pick(15);
            for (size_t k = 0; k < length; ++k)
                t += alphabet[pick(alphabet.size())];
        } else {
            t = seeds[pick(sizeof seeds / sizeof seeds[0])];
            for (size_t edits = pick(3); edits > 0; --edits) {
                const size_t at = pick(t.size() + 1);
                const char c = alphabet[pick(alphabet.size())];
                switch (pick(3)) {
                    case 0:
                        if (at < t.size()) t[at] = c;
                        break;
                    case 1:
                        t.insert(at, 1, c);
                        break;
                    default:
                        if (at < t.size()) t.erase(at, 1);
                        break;
                }
            }
        }
        matched += expectSameRoutes(CString(t.c_str()));
        if (HasFailure()) break;  // one text's report is enough
    }
    EXPECT_GT(matched, 2500);
}

TEST_F(TextFormsTest, ChangedExpressionsTakeTheSearches) {
    // Each change below leaves the library's route to the searches, which
    // then read what the changed expressions find.
    const char* const texts[] = {"7:05", "19:05:09", "7:05pm", "7:05:09pm", "x:y",
                                 "07-01-1980", "7 Jan 1980", "Jan 7 1980", "abc"};
    const auto sameOnAll = [&] {
        for (const char* t : texts)
            expectSameRoutes(CString(t));
    };

    // Another pattern, which matches texts of several forms.
    Time::timeFormat2 = "[0-9]";
    EXPECT_FALSE(detail::timeFormsInForce());
    sameOnAll();
    EXPECT_EQ(static_cast<long>(Time(CString("1a2b3c"))), 3600 + 2 * 60 + 3);

    // The library's pattern again, compiled afresh: in force once more.
    Time::timeFormat2 = "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$";
    EXPECT_TRUE(detail::timeFormsInForce());
    sameOnAll();

    // The same program, ignoring case.
    Time::timeFormat1 = RegExp("^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$", 1);
    EXPECT_FALSE(detail::timeFormsInForce());
    sameOnAll();
    Time::timeFormat1 = "^[0-9]\\{1,2\\}[^0-9][0-9]\\{1,2\\}$";
    EXPECT_TRUE(detail::timeFormsInForce());

    // A program of the same length with one byte of a set changed.
    Date::ddmmmyyFormat1 = "^[0-9]\\{1,\\}[nstx]\\{1\\}[dht]\\{1\\} [a-zA-Z]\\{3\\} [0-9]\\{1,\\}$";
    EXPECT_FALSE(detail::dateFormsInForce());
    sameOnAll();
    EXPECT_EQ(Date::gIsValidDate(CString("7rd Jan 1980")), 0);
    EXPECT_EQ(Date::gIsValidDate(CString("7xd Jan 1980")), 1);

    // The same program unanchored: compile() into a caller's buffer sets the
    // object's flag and keeps its program.
    Date::ddmmmyyFormat1 =
        "^[0-9]\\{1,\\}[nstr]\\{1\\}[dht]\\{1\\} [a-zA-Z]\\{3\\} [0-9]\\{1,\\}$";
    EXPECT_TRUE(detail::dateFormsInForce());
    char buffer[64] = {};
    ASSERT_NE(Date::ddmmmyyFormat4.compile("abc", buffer, buffer + 63, '\0'), nullptr);
    EXPECT_FALSE(detail::dateFormsInForce());
    sameOnAll();

    // No program at all.
    Date::ddmmmyyFormat4 = RegExp();
    EXPECT_FALSE(detail::dateFormsInForce());
    sameOnAll();
}

// The month-name lookup reads only the entries it is given: here the
// months are followed by a thirteenth entry that each name would equal, so
// any read past the twelfth gives a month of 13 instead of none.
TEST(MonthLookupTest, ReadsOnlyTheEntriesGiven) {
    const char* const names[] = {"Mon", "Foo", "", "Jann"};
    for (const char* name : names) {
        SCOPED_TRACE(std::string("'") + name + "'");
        const char* table[13];
        for (int i = 0; i < 12; ++i)
            table[i] = Date::monthName[i];
        table[12] = name;
        EXPECT_EQ(detail::nameNumber(name, table, 12), 0);
        EXPECT_EQ(detail::nameNumber(name, table, 13), 13);
    }
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(detail::nameNumber(months[i], months, 12), i + 1) << months[i];
    EXPECT_EQ(detail::nameNumber("jAN", months, 12), 1);
    EXPECT_EQ(detail::nameNumber("Jan", months, 0), 0);
    EXPECT_EQ(detail::nameNumber(nullptr, months, 12), 0);
}

}  // namespace
