// SPDX-License-Identifier: MIT
// Tests of the trace log and the call-stack records.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/child.h"
#include "diagnostics/tracelog.h"
#include "tessel/tracer.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

using tessel_test::ScratchDir;

// Resets the trace settings and the log's stream around each test, which
// runs inside a scratch directory of its own.
class TracerTest : public ::testing::Test {
  protected:
    // Reset both before and after each test: the tracer settings are globals and would otherwise
    // leak into the next test.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Restores everything the tests change: the log's stream, the tracing flag, the indent and the
    // location that prefixes each line.
    static void reset() {
        detail::restartTraceLog();
        tracer::tracingIsOn = 0;
        tracer::indent = 0;
        tracer::lineNo = 0;
        tracer::fileName = nullptr;
    }
    // Sets the location for the next line, then logs the text through "%s", so a '%' in the text
    // is never read as a format.
    static void logAt(const char* file, int line, const char* text) {
        tracer::fileName = file;
        tracer::lineNo = line;
        tracer::log("%s", text);
    }
    ScratchDir scratch;
};

// isHeader(line): whether line is "Started " and a ctime text, such as
// "Started Tue Mar 15 09:30:00 1994\n". The mask gives each character's
// class: A upper-case, a lower-case, 9 digit, # blank or digit.
bool isHeader(const std::string& line) {
    // "#9" takes ctime's day of the month, which is padded with a blank, as in " 5", or has two
    // digits.
    const std::string mask = "Started Aaa Aaa #9 99:99:99 9999\n";
    // The length is checked first, so the loop's index stays inside both strings.
    if (line.size() != mask.size()) return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        // ctype functions need values of unsigned char; a byte above 127 held in a plain char may
        // be negative.
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const bool fits = mask[i] == 'A'   ? std::isupper(c)
                          : mask[i] == 'a' ? std::islower(c)
                          : mask[i] == '9' ? std::isdigit(c)
                          : mask[i] == '#' ? c == ' ' || std::isdigit(c)
                                           : c == static_cast<unsigned char>(mask[i]);
        if (!fits) return false;
    }
    return true;
}

// withoutHeader(log): the lines after the "Started" header, or
// "<no header>" when the log does not begin with one.
std::string withoutHeader(const std::string& log) {
    const size_t end = log.find('\n');
    // The header is tested with its newline because the mask ends in '\n'; a log with no newline
    // or a bad first line gives "<no header>".
    if (end == std::string::npos || !isHeader(log.substr(0, end + 1))) return "<no header>";
    return log.substr(end + 1);
}

void writeFile(const std::string& path, const std::string& content) {
    // Binary mode writes the bytes exactly, with no newline translation on Windows.
    std::ofstream(path, std::ios::binary) << content;
}

// Before traceOn and after traceOff, log writes nothing and does not even create trace.log.
TEST_F(TracerTest, NothingIsWrittenWhileTracingIsOff) {
    logAt("A.SRC", 1, "hidden");
    EXPECT_FALSE(scratch.exists("trace.log"));
    tracer::traceOn();
    tracer::traceOff();
    logAt("A.SRC", 1, "hidden");
    EXPECT_FALSE(scratch.exists("trace.log"));
}

// The old text is gone: the first line after traceOn empties the file and writes one header. The
// line logged while tracing is off is dropped, and turning tracing on again appends with no second
// header.
TEST_F(TracerTest, FirstLineEmptiesTheLogAndTheHeaderIsWrittenOnce) {
    writeFile("trace.log", "an old log\n");
    tracer::traceOn();
    EXPECT_EQ(tracer::tracingIsOn, 1);
    tracer::fileName = "DATE.SRC";
    tracer::lineNo = 7;
    tracer::log("one %d", 1);
    tracer::traceOff();
    EXPECT_EQ(tracer::tracingIsOn, 0);
    tracer::log("hidden");
    tracer::traceOn();
    tracer::log("two");
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")),
              "      DATE.SRC    7: one 1\n"
              "      DATE.SRC    7: two\n");
}

// A line is the indent's tabs, then the file's base name right-aligned in 14 columns, the line
// number in 4, then ": ". For "DATE.SRC" (8 characters) and 120, that is 6 blanks before the name
// and 1 before the number. Longer names and numbers widen the field instead of being cut, a
// forward slash is kept, a name ending in a backslash leaves the field blank, null prints
// "(unknown)", and a negative indent gives no tabs.
TEST_F(TracerTest, LinePrefix) {
    struct Case {
        const char* fileName;
        int lineNo;
        int indent;
        const char* line;
    };
    const Case cases[] = {
        {"C:\\SRC\\DATE.SRC", 120, 1, "\t      DATE.SRC  120: msg\n"},
        {"DATE.SRC", 7, 0, "      DATE.SRC    7: msg\n"},
        {"a_name_longer_than_14.cpp", 3, 0, "a_name_longer_than_14.cpp    3: msg\n"},
        {"A.SRC", 123456, 0, "         A.SRC 123456: msg\n"},
        {"A.SRC", -5, 0, "         A.SRC   -5: msg\n"},
        {"src/date.src", 1, 0, "  src/date.src    1: msg\n"},
        {"dir\\", 1, 0, "                  1: msg\n"},
        {nullptr, 1, 0, "     (unknown)    1: msg\n"},
        {"A.SRC", 2, 3, "\t\t\t         A.SRC    2: msg\n"},
        {"A.SRC", 2, -2, "         A.SRC    2: msg\n"},
    };
    tracer::traceOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileName ? c.fileName : "null") + " indent " +
                     std::to_string(c.indent));
        // Restarted for each case, so the file holds the header and exactly this case's line.
        detail::restartTraceLog();
        tracer::indent = c.indent;
        logAt(c.fileName, c.lineNo, "msg");
        // The header carries neither tabs nor the prefix.
        EXPECT_EQ(withoutHeader(scratch.file("trace.log")), c.line);
    }
}

// The format follows printf rules, so "%%" prints "%"; a null format still writes the prefix, with
// an empty message.
TEST_F(TracerTest, FormatArgumentsAndNullFormat) {
    tracer::traceOn();
    tracer::fileName = "F";
    tracer::lineNo = 1;
    tracer::log("%s=%d%%", "x", 5);
    tracer::log(nullptr);
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")),
              "             F    1: x=5%\n"
              "             F    1: \n");
}

// Each live tracer object, a copy included, adds one to indent and takes it back when destroyed:
// outer, inner and copy make 3.
TEST_F(TracerTest, NestedTracersAddOneTabEach) {
    tracer::traceOn();
    {
        tracer outer;
        {
            tracer inner;
            logAt("F", 1, "two");
            tracer copy(inner);
            EXPECT_EQ(tracer::indent, 3);
        }
        logAt("F", 2, "one");
    }
    logAt("F", 3, "none");
    EXPECT_EQ(tracer::indent, 0);
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")),
              "\t\t             F    1: two\n"
              "\t             F    2: one\n"
              "             F    3: none\n");
}

// After the current directory changes, one more line still goes to the stream already open. The
// log then reopens in the new directory, and that new file gets no "Started" header.
TEST_F(TracerTest, LogFollowsTheCurrentDirectoryWithoutNewHeader) {
    std::filesystem::create_directory("sub");
    tracer::traceOn();
    logAt("F", 1, "first");
    std::filesystem::current_path("sub");
    // This line goes to the stream opened in the scratch directory; the
    // reopen after it is made in sub.
    logAt("F", 2, "second");
    logAt("F", 3, "third");
    std::filesystem::current_path(scratch.dir());
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")),
              "             F    1: first\n"
              "             F    2: second\n");
    // The log in sub has no header, so it is compared whole rather than through withoutHeader.
    EXPECT_EQ(scratch.file("sub/trace.log"), "             F    3: third\n");
}

// When the reopen in the new directory fails, that line is lost. Back in the first directory,
// later lines are appended to the existing log, which keeps its earlier lines.
TEST_F(TracerTest, FailedReopenNeverEmptiesTheLog) {
    // In "blocked" the name trace.log is taken by a directory.
    std::filesystem::create_directories("blocked/trace.log");
    tracer::traceOn();
    logAt("F", 1, "kept");
    std::filesystem::current_path("blocked");
    logAt("F", 2, "still in the old stream");
    logAt("F", 3, "lost");
    std::filesystem::current_path(scratch.dir());
    logAt("F", 4, "appended");
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")),
              "             F    1: kept\n"
              "             F    2: still in the old stream\n"
              "             F    4: appended\n");
}

// While a directory takes the name trace.log, lines are lost. Once it is removed, the next line
// creates the file, with its header.
TEST_F(TracerTest, LogThatCannotBeCreatedWritesNothingUntilItCan) {
    std::filesystem::create_directory("trace.log");
    tracer::traceOn();
    logAt("F", 1, "lost");
    std::filesystem::remove("trace.log");
    logAt("F", 2, "first");
    EXPECT_EQ(withoutHeader(scratch.file("trace.log")), "             F    2: first\n");
}

// Records form a chain headed by callStack::root: the newest live record is the root, and dump
// walks from it outwards.
class CallStackTest : public ::testing::Test {
  protected:
    ScratchDir scratch;
};

// With no record live, dump neither creates the file nor overwrites an existing one.
TEST_F(CallStackTest, DumpWithoutRecordsLeavesTheFileAlone) {
    ASSERT_EQ(callStack::root, nullptr);
    callStack::dump();
    EXPECT_FALSE(scratch.exists("Call Stack"));
    writeFile("Call Stack", "old dump\n");
    callStack::dump();
    EXPECT_EQ(scratch.file("Call Stack"), "old dump\n");
}

// Each dump rewrites the whole file, innermost record first. Leaving a scope unlinks its record,
// and root falls back to the enclosing one.
TEST_F(CallStackTest, DumpListsTheInnermostRecordFirst) {
    {
        callStack mainRecord("main", 10);
        callStack parse("parse", 20);
        {
            callStack readDate("readDate", 30);
            EXPECT_EQ(callStack::root, &readDate);
            callStack::dump();
            EXPECT_EQ(scratch.file("Call Stack"),
                      "*** Call Stack Dump ***\nreadDate @ 30\nparse @ 20\nmain @ 10\n");
        }
        EXPECT_EQ(callStack::root, &parse);
        callStack::dump();
        EXPECT_EQ(scratch.file("Call Stack"), "*** Call Stack Dump ***\nparse @ 20\nmain @ 10\n");
    }
    EXPECT_EQ(callStack::root, nullptr);
}

// A null name prints nothing before " @ ". The text is cut at 127 characters: 130 n's keep 127 and
// lose " @ 1"; 120 m's plus " @ 12345678" keep 120 + " @ 1234" = 127.
TEST_F(CallStackTest, RecordTexts) {
    struct Case {
        std::string name;  // "<null>" stands for a null name
        long line;
        std::string text;
    };
    const std::string n130(130, 'n');
    const std::string n120(120, 'm');
    const Case cases[] = {
        {"Date::Date", 42, "Date::Date @ 42"},  {"f", -1, "f @ -1"},
        {"g", -2147483648L, "g @ -2147483648"}, {"<null>", 5, " @ 5"},
        {n130, 1, std::string(127, 'n')},       {n120, 12345678, n120 + " @ 1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        callStack record(c.name == "<null>" ? nullptr : c.name.c_str(), c.line);
        callStack::dump();
        EXPECT_EQ(scratch.file("Call Stack"), "*** Call Stack Dump ***\n" + c.text + "\n");
    }
}

// Deleting a middle record joins its neighbours; deleting the outermost leaves the chain's head
// unchanged, so inner stays root.
TEST_F(CallStackTest, RecordDestroyedOutOfOrderIsUnlinked) {
    callStack* outer = new callStack("outer", 1);
    callStack* middle = new callStack("middle", 2);
    callStack* inner = new callStack("inner", 3);
    delete middle;
    callStack::dump();
    EXPECT_EQ(scratch.file("Call Stack"), "*** Call Stack Dump ***\ninner @ 3\nouter @ 1\n");
    delete outer;
    EXPECT_EQ(callStack::root, inner);
    callStack::dump();
    EXPECT_EQ(scratch.file("Call Stack"), "*** Call Stack Dump ***\ninner @ 3\n");
    delete inner;
    EXPECT_EQ(callStack::root, nullptr);
}

// With a directory in the file's place, dump writes nothing and leaves the record chain as it was.
TEST_F(CallStackTest, DumpThatCannotCreateTheFileWritesNothing) {
    std::filesystem::create_directory("Call Stack");
    callStack record("f", 1);
    callStack::dump();
    EXPECT_TRUE(std::filesystem::is_directory(scratch.dir() + "/Call Stack"));
    EXPECT_EQ(callStack::root, &record);
}

}  // namespace
