// SPDX-License-Identifier: MIT
// Tests of the option parser and the option listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "../support/child.h"
#include "support/env.h"
#include "tessel/getopt.h"

namespace {

using tessel_test::ChildResult;
using tessel_test::returnedStatus;
using tessel_test::runInChild;
using tessel_test::setEnv;
using tessel_test::unsetEnv;

// Args: an argument vector with its own storage: "prog", the given words
// and the null end.
class Args {
  public:
    // store is filled completely before any pointer is taken, so no later growth of the vector can
    // move the strings the pointers address; &w[0] gives writable characters, which some tests
    // overwrite.
    Args(std::initializer_list<std::string> words) : store{"prog"} {
        store.insert(store.end(), words.begin(), words.end());
        for (std::string& w : store)
            ptrs.push_back(&w[0]);
        ptrs.push_back(nullptr);
    }
    // A copy's pointers would still aim at the source's strings, so copying is refused.
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    // The returned vector is writable: tests replace entries or cut a word short to see how getopt
    // treats a changed vector.
    char** argv() { return ptrs.data(); }

  private:
    std::vector<std::string> store;
    std::vector<char*> ptrs;
};

// Each entry gives the argument kind, the value getopt returns, the name, the usage and the
// description printed by printOptions; an entry with a null name ends the table. The cases below
// show that kind 0 takes no argument, kind 2 requires one, and kind 1 may take "+", "-" or ":"
// with a value.
option parserTable[] = {
    {0, 'a', "alpha", "alpha", "first"},
    {0, 'b', "beta", "beta", "second"},
    {2, 'o', "output", "output file", "needs an argument"},
    {1, 'l', "level", "level[:n|+|-]", "may take one"},
    {0, 'q', "quiet", "quiet", "no argument"},
    {0, 0, nullptr, nullptr, nullptr},
};

// endParse(): a call on an empty vector ends whatever parse was left open.
void endParse() {
    char* none[] = {nullptr};
    int index = 0;
    getopt(index, none, parserTable);
}

class GetoptTest : public ::testing::Test {
  protected:
    // SWITCHCHAR decides which characters start an option, so it is saved and removed to give
    // every test the defaults '/' and '-'. getoptError 0 selects the quiet mode, where a failure
    // returns -1 instead of writing a report and ending the process.
    void SetUp() override {
        const char* saved = std::getenv("SWITCHCHAR");
        hadSwitchChar = saved != nullptr;
        if (saved) savedSwitchChar = saved;
        unsetEnv("SWITCHCHAR");
        getoptError = 0;
    }
    void TearDown() override {
        // A parse left in the middle of a word would otherwise carry into the next test.
        endParse();
        getoptError = 0;
        // The caller's own SWITCHCHAR is put back exactly, including its absence.
        if (hadSwitchChar)
            setEnv("SWITCHCHAR", savedSwitchChar.c_str());
        else
            unsetEnv("SWITCHCHAR");
    }

  private:
    bool hadSwitchChar = false;
    std::string savedSwitchChar;
};

// One call of getopt and what it must leave: the result, getoptArg (not
// checked when null) and the index.
struct Step {
    // The value getopt must return: -1 when it stops or fails quietly.
    int result;
    const char* arg;
    int index;
};

struct ParseCase {
    std::initializer_list<std::string> words;
    std::vector<Step> steps;
};

// index starts at 1, past "prog", and is carried from call to call as a caller's loop would carry
// it.
void expectSteps(Args&& args, const std::vector<Step>& steps, option* table) {
    int index = 1;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        // Each step checks getopt's return value, getoptArg (when the step gives one) and where
        // the index was left.
        EXPECT_EQ(getopt(index, args.argv(), table), steps[i].result);
        if (steps[i].arg) {
            EXPECT_STREQ(getoptArg, steps[i].arg);
        }
        EXPECT_EQ(index, steps[i].index);
    }
}

// Each word is quoted so that a trace shows empty words and spaces.
std::string describe(std::initializer_list<std::string> words) {
    std::string text;
    for (const std::string& w : words)
        text += "'" + w + "' ";
    return text;
}

TEST_F(GetoptTest, QuietParses) {
    // A word matches a name it begins, ignoring case ("/AL" is alpha). Options chained in one word
    // ("/a/b") leave the index on that word until its last option is read. An argument follows ':'
    // in the word, or is the next word after "/o" or an empty "/o:"; only the empty colon accepts
    // a next word that starts with a switch. '+', '-' or ':' after an option that takes no
    // argument fails, and the rest of the word stays readable. An empty word, a plain word or an
    // unknown name stops the parse with the index unmoved.
    const ParseCase cases[] = {
        {{"/alpha", "file"}, {{'a', "", 2}, {-1, "", 2}}},
        {{"/AL"}, {{'a', "", 2}, {-1, "", 2}}},
        {{"/a/b"}, {{'a', "", 1}, {'b', "", 2}, {-1, "", 2}}},
        {{"-a", "-b", "--"}, {{'a', "", 2}, {'b', "", 3}, {-1, nullptr, 3}}},
        {{"/o:out.txt", "x"}, {{'o', "out.txt", 2}, {-1, "out.txt", 2}}},
        {{"/o:", "/x"}, {{'o', "/x", 3}, {-1, nullptr, 3}}},
        {{"/o", "x"}, {{'o', "x", 3}, {-1, nullptr, 3}}},
        {{"/o", "/x"}, {{-1, "", 2}}},
        {{"/o"}, {{-1, "", 2}}},
        {{"/o/q", "x"}, {{-1, "", 1}, {'q', "", 2}, {-1, "", 2}}},
        {{"/l+"}, {{'l', "+", 2}}},
        {{"/l-"}, {{'l', "-", 2}}},
        {{"/l"}, {{'l', "", 2}}},
        {{"/l:5"}, {{'l', "5", 2}}},
        {{"/l:", "next"}, {{'l', "next", 3}}},
        {{"/l:"}, {{-1, "", 2}}},
        {{"-l-x"}, {{'l', "-", 1}, {-1, "-", 1}}},
        {{"-l+/q"}, {{'l', "+", 1}, {'q', "", 2}}},
        {{"/q+"}, {{-1, "+", 1}}},
        {{"/q-"}, {{-1, "-", 1}}},
        {{"/q:5"}, {{-1, nullptr, 1}}},
        {{"-a-b"}, {{-1, "-", 1}}},
        {{"/zz", "/a"}, {{-1, "", 1}}},
        {{"", "/a"}, {{-1, nullptr, 1}}},
        {{"file", "/a"}, {{-1, nullptr, 1}}},
        {{}, {{-1, nullptr, 1}, {-1, nullptr, 1}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(describe(c.words));
        // The temporary Args binds to expectSteps' rvalue parameter and lives until every step of
        // the row has run.
        expectSteps(Args(c.words), c.steps, parserTable);
    }
}

TEST_F(GetoptTest, QuietAmbiguityChoosesTheLastMatch) {
    // The same two names in both orders show that an abbreviation matching several names returns
    // the entry listed last.
    option verboseFirst[] = {
        {0, 1, "verbose", "", ""}, {0, 2, "version", "", ""}, {0, 0, nullptr, nullptr, nullptr}};
    option versionFirst[] = {
        {0, 2, "version", "", ""}, {0, 1, "verbose", "", ""}, {0, 0, nullptr, nullptr, nullptr}};
    option lists[] = {
        {0, 1, "listall", "", ""}, {0, 2, "list", "", ""}, {0, 0, nullptr, nullptr, nullptr}};
    // "ver" begins both names and version is last here, so 2 comes back; with the order swapped,
    // "VER" gives verbose's 1.
    expectSteps(Args({"/ver"}), {{2, "", 2}}, verboseFirst);
    expectSteps(Args({"/VER"}), {{1, "", 2}}, versionFirst);
    // "verb" begins only verbose, so the order no longer matters.
    expectSteps(Args({"/verb"}), {{1, "", 2}}, versionFirst);
    // An exact name has no precedence over a longer one it begins.
    expectSteps(Args({"/list"}), {{2, "", 2}}, lists);
    // "lista" begins only listall.
    expectSteps(Args({"/lista"}), {{1, "", 2}}, lists);
}

TEST_F(GetoptTest, LoneSwitchIsAnEmptyWordThatEveryNameBegins) {
    option one[] = {{0, 7, "only", "", ""}, {0, 0, nullptr, nullptr, nullptr}};
    // The word after the switch is empty, which begins every name, so the last-entry rule gives 7
    // from a one-entry table and 'q' from parserTable.
    expectSteps(Args({"-"}), {{7, "", 2}}, one);
    expectSteps(Args({"-"}), {{'q', "", 2}}, parserTable);
}

TEST_F(GetoptTest, OptionWordsOfMoreThan127CharactersNameNothing) {
    // name127 begins both names, so by the last-match rule it returns 2, while a 128-character
    // word matches nothing, not even the name it spells exactly.
    const std::string name127(127, 'n');
    const std::string name128(128, 'n');
    option longNames[] = {{0, 1, name127.c_str(), "", ""},
                          {0, 2, name128.c_str(), "", ""},
                          {0, 0, nullptr, nullptr, nullptr}};
    expectSteps(Args({"/" + name127}), {{2, "", 2}}, longNames);
    expectSteps(Args({"/" + name128}), {{-1, "", 1}}, longNames);
    // A ':' argument does not rescue an overlong name; the index stays on the word.
    expectSteps(Args({"/" + std::string(5000, 'n') + ":x"}), {{-1, "", 1}}, longNames);
}

TEST_F(GetoptTest, SwitchCharFromTheEnvironment) {
    // With SWITCHCHAR "-", '/' no longer starts an option: "/a" is a plain word, and "/b" after
    // "-a" stops the parse at index 2.
    setEnv("SWITCHCHAR", "-");
    expectSteps(Args({"/a"}), {{-1, nullptr, 1}}, parserTable);
    expectSteps(Args({"-a", "/b"}), {{'a', "", 2}, {-1, "", 2}}, parserTable);
    // '/' still ends the option word, but no longer starts the next one.
    expectSteps(Args({"-a/b"}), {{'a', "", 1}, {-1, "", 1}}, parserTable);
    // The character named by the variable need not be '-' or '/': '+' serves as well.
    setEnv("SWITCHCHAR", "+");
    expectSteps(Args({"+a/b"}), {{'a', "", 1}, {-1, "", 1}}, parserTable);
}

TEST_F(GetoptTest, IsSwitch) {
    struct Case {
        const char* switchChar;  // null: SWITCHCHAR unset
        char c;
        int expected;
    };
    // When unset, only '/' and '-' are switches; when set, the characters of its value are
    // switches ("+:" makes ':' one) and the defaults stop being switches. NUL never is one, and an
    // empty value gives none.
    const Case cases[] = {
        {nullptr, '/', 1}, {nullptr, '-', 1}, {nullptr, 'a', 0}, {nullptr, '\0', 0},
        {nullptr, '+', 0}, {"-", '/', 0},     {"-", '-', 1},     {"+:", ':', 1},
        {"+:", '\0', 0},   {"", '/', 0},
    };
    for (const Case& c : cases) {
        // The Windows runtime cannot hold an empty value.
        if (c.switchChar != nullptr && *c.switchChar == '\0' && !tessel_test::emptyValuesKept())
            continue;
        SCOPED_TRACE(std::string("SWITCHCHAR ") + (c.switchChar ? c.switchChar : "unset") +
                     ", char " + std::to_string(c.c));
        if (c.switchChar)
            setEnv("SWITCHCHAR", c.switchChar);
        else
            unsetEnv("SWITCHCHAR");
        EXPECT_EQ(isSwitch(c.c), c.expected);
    }
}

TEST_F(GetoptTest, NewVectorStartsAfreshAfterAnAbandonedParse) {
    Args first({"/a/b"});
    int index = 1;
    // ASSERT, because the rest relies on 'a' leaving "/a/b" half read.
    ASSERT_EQ(getopt(index, first.argv(), parserTable), 'a');
    Args second({"/q"});
    index = 1;
    // The new vector is read from its own index, not from the word kept from the first one.
    EXPECT_EQ(getopt(index, second.argv(), parserTable), 'q');
    EXPECT_EQ(index, 2);
}

TEST_F(GetoptTest, ShortenedWordIsNotReadPastItsEnd) {
    Args args({"/a/b/q"});
    int index = 1;
    // After 'a' and 'b', getopt holds a place inside the word, just before "/q".
    ASSERT_EQ(getopt(index, args.argv(), parserTable), 'a');
    ASSERT_EQ(getopt(index, args.argv(), parserTable), 'b');
    args.argv()[1][1] = '\0';                                 // the word is now "/"
    EXPECT_EQ(getopt(index, args.argv(), parserTable), 'q');  // empty word: last match
    EXPECT_EQ(index, 2);
}

// One-letter options for the tests of a word kept across calls.
option letterTable[] = {
    {0, 'a', "a", "a", ""},     {0, 'b', "b", "b", ""}, {2, 'o', "o", "o file", ""},
    {1, 'l', "l", "l[:n]", ""}, {0, 'v', "v", "v", ""}, {0, 0, nullptr, nullptr, nullptr},
};

// The index a call is given: the value the previous call left (asLeft) or
// another one the caller sets.
const int asLeft = -1;

// indexPassed is asLeft or the index set before the call; want is what the call must produce.
struct IndexedStep {
    int indexPassed;
    Step want;
};

TEST_F(GetoptTest, KeptWordContinuesWhateverIndexIsPassed) {
    struct Case {
        std::initializer_list<std::string> words;
        std::vector<IndexedStep> steps;
    };
    // In the second row, 'b' comes from the kept word even though index 1 points at "x", and the
    // index becomes 2; the third call, at 2 with nothing kept, reads "/a/b" from its start again.
    const Case cases[] = {
        // The word's end advances the index the caller passed.
        {{"/a/b", "/v", "rest"}, {{1, {'a', "", 1}}, {2, {'b', "", 3}}, {asLeft, {-1, "", 3}}}},
        // A smaller index, and then the word at it.
        {{"x", "/a/b"}, {{2, {'a', "", 2}}, {1, {'b', "", 2}}, {asLeft, {'a', "", 2}}}},
        // Passed at the null end, the index never moves past it.
        {{"/a/b"}, {{1, {'a', "", 1}}, {2, {'b', "", 2}}, {asLeft, {-1, "", 2}}}},
        {{"/a/l:"}, {{1, {'a', "", 1}}, {2, {-1, "", 2}}}},
        // An argument of the next word is the one after the index passed.
        {{"/a/o", "one", "two"}, {{1, {'a', "", 1}}, {2, {'o', "two", 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.words));
        Args args(c.words);
        int index = 1;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const IndexedStep& s = c.steps[i];
            SCOPED_TRACE("call " + std::to_string(i + 1) + " at index " +
                         std::to_string(s.indexPassed == asLeft ? index : s.indexPassed));
            // asLeft keeps the index where the previous call set it.
            if (s.indexPassed != asLeft) index = s.indexPassed;
            EXPECT_EQ(getopt(index, args.argv(), letterTable), s.want.result);
            // getoptArg is checked on every step here and is "" whenever no argument was taken.
            EXPECT_STREQ(getoptArg, s.want.arg);
            EXPECT_EQ(index, s.want.index);
        }
        // The rows share getopt's kept word, so each row ends it before the next row starts.
        endParse();
    }
}

TEST_F(GetoptTest, KeptWordContinuesAfterSwitchCharChanges) {
    Args args({"-a/o/b", "next"});
    int index = 1;
    // The index stays 1, since the word still has "/o/b" to read.
    ASSERT_EQ(getopt(index, args.argv(), letterTable), 'a');
    EXPECT_EQ(index, 1);
    // '-' is no longer a switch character, so the option's own word, which
    // the index still designates, is its argument; the word then goes on.
    setEnv("SWITCHCHAR", "/");
    EXPECT_EQ(getopt(index, args.argv(), letterTable), 'o');
    EXPECT_STREQ(getoptArg, "-a/o/b");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(getopt(index, args.argv(), letterTable), 'b');
    EXPECT_EQ(index, 3);
    // 'b' ended the word and index 3 is the null end, so the parse stops there.
    EXPECT_EQ(getopt(index, args.argv(), letterTable), -1);
    EXPECT_EQ(index, 3);
}

TEST_F(GetoptTest, KeptWordIsDroppedWhenTheVectorNoLongerHoldsIt) {
    // The word at the kept place replaced by another.
    Args replaced({"/a/b", "/q"});
    int index = 1;
    ASSERT_EQ(getopt(index, replaced.argv(), letterTable), 'a');
    // Entry 1 now holds the pointer of entry 2, so getopt reads "/q" from its start, with a table
    // that has 'q'.
    replaced.argv()[1] = replaced.argv()[2];
    EXPECT_EQ(getopt(index, replaced.argv(), parserTable), 'q');
    EXPECT_EQ(index, 2);

    // The vector ended before the kept word: its place is not read again.
    Args shortened({"x", "/a/b"});
    // Starting at 2 puts the kept word after "x".
    index = 2;
    ASSERT_EQ(getopt(index, shortened.argv(), letterTable), 'a');
    shortened.argv()[1] = nullptr;
    index = 1;
    EXPECT_EQ(getopt(index, shortened.argv(), letterTable), -1);
    EXPECT_EQ(index, 1);
}

// Each bad input gives -1: a null vector, a negative index, a null table; with the null table the
// index stays at 1.
TEST_F(GetoptTest, NullVectorTableOrIndex) {
    int index = 1;
    EXPECT_EQ(getopt(index, nullptr, parserTable), -1);
    Args args({"/a"});
    index = -1;
    EXPECT_EQ(getopt(index, args.argv(), parserTable), -1);
    index = 1;
    EXPECT_EQ(getopt(index, args.argv(), nullptr), -1);
    EXPECT_EQ(index, 1);
}

// The reporting path, in a child: the exit status and every byte written
// to the standard error stream.
option reportTable[] = {
    {0, 1, "verbose", "verbose", "more output"},
    {1, 2, "version", "version[+|-]", "show the version"},
    {2, 3, "output", "output file", "write to file"},
    {0, 0, nullptr, nullptr, nullptr},
};

// The listing written after every reported error: the heading, then for each option a space, the
// first switch character and the usage padded to 30 columns, then the description.
const char reportListing[] =
    "options are:\n"
    " /verbose                       more output\n"
    " /version[+|-]                  show the version\n"
    " /output file                   write to file\n";

// A reported error ends the process, so the loop runs in a child whose exit status and error
// output are returned.
ChildResult reportedParse(std::initializer_list<std::string> words) {
    return runInChild([&] {
        Args args(words);
        getoptError = 1;
        int index = 1;
        // The loop reads until -1; reaching its end means no error was reported.
        while (getopt(index, args.argv(), reportTable) != -1) {
        }
    });
}

TEST_F(GetoptTest, ReportedErrorsEndTheProcessWithStatusThree) {
    struct Case {
        std::initializer_list<std::string> words;
        std::string message;
    };
    const std::string longWord(200, 'z');
    // Ambiguous and invalid messages repeat the word as typed, case kept and cut at ':'; the
    // others use the option's full table name. A lone "-" is an empty word and so is ambiguous. An
    // empty ':' with no next word is a missing argument for version, which may take one. output,
    // which requires one, fails with another message when no word follows, when the next word
    // starts with a switch, or when another option follows in its word.
    const Case cases[] = {
        {{"/ver"}, "ambiguous option ver\n"},
        {{"/VEr", "x"}, "ambiguous option VEr\n"},
        {{"-"}, "ambiguous option \n"},
        {{"/zz"}, "invalid option zz\n"},
        {{"/verbose", "/zz:x"}, "invalid option zz\n"},
        {{"/" + longWord}, "invalid option " + longWord + "\n"},
        {{"/verb+"}, "option verbose cannot take an argument\n"},
        {{"/verb-"}, "option verbose cannot take an argument\n"},
        {{"/verb:x"}, "option verbose cannot take an argument\n"},
        {{"/vers:"}, "missing argument for option version\n"},
        {{"/o"}, "option output requires an argument\n"},
        {{"/o", "/x"}, "option output requires an argument\n"},
        {{"/o/verb", "x"}, "option output requires an argument\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.words));
        const ChildResult r = reportedParse(c.words);
        // Every reported error ends with status 3, and the error stream holds the message followed
        // by the listing.
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, c.message + reportListing);
    }
}

TEST_F(GetoptTest, ReportedErrorRunsTheNormalExit) {
    // With the error stream fully buffered, the message and the listing
    // reach the file only if the process ends through the normal exit,
    // which flushes open streams.
    const ChildResult r = runInChild([] {
        std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
        Args args({"/zz"});
        getoptError = 1;
        int index = 1;
        getopt(index, args.argv(), reportTable);
    });
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, std::string("invalid option zz\n") + reportListing);
}

TEST_F(GetoptTest, ReportingParseThatSucceedsWritesNothing) {
    const ChildResult r =
        reportedParse({"/verbose", "/vers+", "/o", "x", "/o:", "/y", "/vers:1", "file"});
    // returnedStatus is the status of a child whose body returns normally.
    EXPECT_EQ(r.status, returnedStatus);
    EXPECT_EQ(r.err, "");
}

// Reuses GetoptTest's saving and restoring of SWITCHCHAR.
class PrintOptionsTest : public GetoptTest {};

ChildResult listing(option* table) {
    return runInChild([table] { printOptions(table); });
}

TEST_F(PrintOptionsTest, EmptyOrNullTableWritesTheHeadingOnly) {
    // The first entry's null name ends the table at once, so its usage and description are never
    // printed.
    option empty[] = {{0, 1, nullptr, "never", "shown"}};
    EXPECT_EQ(listing(empty).err, "options are:\n");
    EXPECT_EQ(listing(nullptr).err, "options are:\n");
}

TEST_F(PrintOptionsTest, DescriptionStartsInColumnThirtyThree) {
    // " /" takes two columns and the usage is padded to 30, which puts the description at offset
    // 32.
    option table[] = {{2, 1, "o", "o:file", "output file"}, {0, 0, nullptr, nullptr, nullptr}};
    const ChildResult r = listing(table);
    EXPECT_EQ(r.status, returnedStatus);
    EXPECT_EQ(r.err, "options are:\n /o:file                        output file\n");
    const std::string line = r.err.substr(r.err.find('\n') + 1);
    // Offset 32 is the 33rd column.
    EXPECT_EQ(line.find("output file"), 32u);
}

TEST_F(PrintOptionsTest, ShowsTheFirstSwitchCharacter) {
    option table[] = {
        {0, 1, "a", "a", "x"}, {0, 2, "b", "b", "y"}, {0, 0, nullptr, nullptr, nullptr}};
    // With several characters in SWITCHCHAR, the listing shows the first.
    setEnv("SWITCHCHAR", "-/");
    EXPECT_EQ(listing(table).err,
              "options are:\n"
              " -a                             x\n"
              " -b                             y\n");
    // An empty SWITCHCHAR has no switch character to show (where the
    // runtime can hold an empty value: not on Windows).
    if (!tessel_test::emptyValuesKept()) return;
    setEnv("SWITCHCHAR", "");
    // With no switch character the line is one column shorter, so the description starts at offset
    // 31.
    EXPECT_EQ(listing(table).err,
              "options are:\n"
              " a                             x\n"
              " b                             y\n");
}

TEST_F(PrintOptionsTest, LongUsageIsWrittenWholeAndNullTextsAsEmpty) {
    const std::string usage30(30, 'u');
    const std::string usage35(35, 'v');
    // A usage of 30 characters or more is written whole, and the description follows with no
    // space; a null usage is padded like an empty one, and a null description prints nothing.
    option table[] = {{0, 1, "a", usage30.c_str(), "thirty"},
                      {0, 2, "b", usage35.c_str(), "more"},
                      {0, 3, "c", nullptr, "no usage"},
                      {0, 4, "d", "d", nullptr},
                      {0, 0, nullptr, nullptr, nullptr}};
    EXPECT_EQ(listing(table).err, "options are:\n /" + usage30 + "thirty\n /" + usage35 +
                                      "more\n /" + std::string(30, ' ') + "no usage\n /d" +
                                      std::string(29, ' ') + "\n");
}

}  // namespace
