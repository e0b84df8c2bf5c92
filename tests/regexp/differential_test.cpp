// SPDX-License-Identifier: MIT
// Differential test of the matchers: generated expressions and wildcards,
// with and without ignore-case, over generated subjects. The plain
// backtracker, run as the library always ran it (on an upper-cased copy when
// ignoring case, with every group recorded), is the reference; the object,
// the memoising matcher forced on every program it can take, and advance at
// every position must give the same result and the same positions.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regexp/matcher.h"
#include "tessel/cstring.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"

// The library's internals are reached through its namespace.
using namespace tessel;

using detail::MatchSpan;
using detail::Route;

namespace {

class Maker {
  public:
    explicit Maker(unsigned seed) : rng(seed) {}

    // pick(n): 0 to n - 1, reduced by hand so that every standard library
    // generates the same cases.
    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    // An expression: anchors, literals of both cases, ., classes (one of
    // them wide), closures, counts, groups and back-references to groups
    // already closed.
    std::string expression() {
        std::string p;
        if (pick(3) == 0) p += pick(2) ? "^" : "~";
        opened = 0;
        closed = 0;
        sequence(p, 1 + pick(6), 0);
        if (pick(3) == 0) p += '$';
        return p;
    }

    // A wildcard and the expression FileExp2RegExp turns it into.
    void wildcard(std::string& wild, std::string& converted) {
        static const char* const pieces[][2] = {
            {"*", "[^\\/:]*"}, {"*", "[^\\/:]*"}, {"?", "."},          {"a", "a"},
            {"B", "B"},        {".", "\\."},      {"[a-b]", "[a-b]"}, {"[a-b]+2", "[a-b]\\{1,2\\}"},
            {"[^a]", "[^a]"},  {"c", "c"},
        };
        wild.clear();
        converted = "^";
        const int n = 1 + pick(7);
        for (int i = 0; i < n; ++i) {
            const int k = pick(10);
            wild += pieces[k][0];
            converted += pieces[k][1];
        }
        converted += "$";
    }

    std::string subject() {
        static const char letters[] = "aAbBc.a\xe9";
        std::string s;
        const int n = pick(4) == 0 ? pick(40) : pick(12);
        for (int i = 0; i < n; ++i)
            s += letters[pick(8)];
        return s;
    }

  private:
    void sequence(std::string& p, int atoms, int depth) {
        for (int i = 0; i < atoms; ++i) {
            const int kind = pick(12);
            if (kind == 0 && depth < 2 && opened < 9) {
                ++opened;
                p += "\\(";
                sequence(p, 1 + pick(3), depth + 1);
                p += "\\)";
                ++closed;
                continue;
            }
            if (kind == 1 && closed > 0) {
                p += "\\" + std::to_string(1 + pick(closed));
                if (pick(3) == 0) p += '*';
                continue;
            }
            static const char* const singles[] = {"a",    "b",     "A",    ".",      "[ab]",
                                                  "[^a]", "[a-B]", "[]a]", "[^bc]",  "\\.",
                                                  "a",    "b",     "B",    "[a\xe9]"};
            p += singles[pick(14)];
            quantifier(p);
        }
    }

    void quantifier(std::string& p) {
        switch (pick(8)) {
            case 0:
            case 1:
            case 2:
                p += '*';
                break;
            case 3:
                p += "\\{" + std::to_string(pick(3)) + "\\}";
                break;
            case 4:
                p += "\\{" + std::to_string(pick(3)) + ",\\}";
                break;
            case 5: {
                const int m = pick(3);
                p += "\\{" + std::to_string(m) + "," + std::to_string(m + pick(3)) + "\\}";
                break;
            }
            default:
                break;
        }
    }

    std::mt19937 rng;
    int opened = 0;
    int closed = 0;
};

// The reference for one compiled expression: the plain matcher over the
// subject as the object once saw it.
struct Reference {
    std::vector<char> program = std::vector<char>(2000, '\0');
    bool anchored = false;
    bool ignoreCase = false;
    bool ok = false;

    Reference(const std::string& pattern, bool ignore) : ignoreCase(ignore) {
        const CString text = ignore ? upperCase(pattern.c_str()) : CString(pattern.c_str());
        RegExp scratch;
        ok = scratch.compile(text, program.data(), program.data() + 1999, '\0') != nullptr;
        anchored = text[1] == '^' || text[1] == '~';
    }

    // Offsets of the match in the subject, or -1, -1.
    void find(const std::string& subject, long& start, long& end) const {
        const CString seen = ignoreCase ? upperCase(subject.c_str()) : CString(subject.c_str());
        MatchSpan span;
        start = end = -1;
        const char* base = seen;
        if (detail::plainStep(base, program.data(), anchored, false, true, span)) {
            start = span.start - base;
            end = span.end - base;
        }
    }
};

void expectSameAsReference(const Reference& ref, RegExp& object, const std::string& subject) {
    long start = 0;
    long end = 0;
    ref.find(subject, start, end);
    const char* s = subject.c_str();
    ASSERT_EQ(object.match(s), start >= 0 ? 1 : 0);
    if (start >= 0) {
        EXPECT_EQ(object.FirstMatchingChar() - s, start);
        EXPECT_EQ(object.LastMatchingChar() - s, end);
        EXPECT_EQ(object.MatchLen(), end - start);
    }
}

TEST(MatcherDifferentialTest, ExpressionsAgreeWithThePlainMatcher) {
    Maker maker(20261212u);
    int compared = 0;
    int matched = 0;
    int bounded = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string pattern = maker.expression();
        const bool ignore = i % 2 == 1;
        const Reference ref(pattern, ignore);
        RegExp::re_error = 0;
        RegExp object(pattern.c_str(), ignore);
        ASSERT_EQ(ref.ok, RegExp::re_error == 0) << pattern;
        if (!ref.ok) continue;
        if (pattern.find("\\1") == std::string::npos && pattern.find("\\2") == std::string::npos)
            ++bounded;
        for (int j = 0; j < 10; ++j) {
            const std::string subject = maker.subject();
            SCOPED_TRACE("match(" + pattern + (ignore ? " ignoring case" : "") + ", '" + subject +
                         "')");
            expectSameAsReference(ref, object, subject);
            ++compared;
            long start = 0;
            long end = 0;
            ref.find(subject, start, end);
            matched += start >= 0;

            // The memoising matcher on every program it can run, however short
            // the subject, folding as it reads; and reached after the plain
            // matcher has given up.
            for (Route route : {Route::bounded, Route::abandoning}) {
                MatchSpan span;
                const char* s = subject.c_str();
                const int forced = detail::search(s, ref.program.data(), nullptr,
                                                         ref.anchored, ignore, span, route);
                ASSERT_EQ(forced, start >= 0 ? 1 : 0);
                if (forced) {
                    EXPECT_EQ(span.start - s, start);
                    EXPECT_EQ(span.end - s, end);
                }
            }
        }
    }
    EXPECT_GT(compared, 30000);
    EXPECT_GT(bounded, 1500);
    // The generator yields a fair share of both outcomes.
    EXPECT_GT(matched, compared / 5);
    EXPECT_GT(compared - matched, compared / 5);
}

TEST(MatcherDifferentialTest, AdvanceAgreesAtEveryPosition) {
    Maker maker(7u);
    for (int i = 0; i < 1500; ++i) {
        const std::string pattern = maker.expression();
        const Reference ref(pattern, false);
        if (!ref.ok) continue;
        const std::string subject = maker.subject();
        for (size_t at = 0; at <= subject.size(); ++at) {
            SCOPED_TRACE("advance(" + pattern + ", '" + subject + "' at " + std::to_string(at) +
                         ")");
            const char* p = subject.c_str() + at;
            MatchSpan plain;
            const int want = detail::plainAdvance(p, ref.program.data(), false, true, plain);
            MatchSpan forced;
            ASSERT_EQ(detail::advanceAt(p, ref.program.data(), nullptr, false, forced,
                                               Route::bounded),
                      want);
            MatchSpan abandoning;
            ASSERT_EQ(detail::advanceAt(p, ref.program.data(), nullptr, false, abandoning,
                                               Route::abandoning),
                      want);
            RegExp direct;
            ASSERT_EQ(direct.advance(p, ref.program.data()), want);
            if (want) {
                EXPECT_EQ(forced.end, plain.end);
                EXPECT_EQ(direct.LastMatchingChar(), plain.end);
                EXPECT_EQ(direct.FirstMatchingChar(), nullptr);
            }
        }
    }
}

TEST(MatcherDifferentialTest, WildcardsAgreeWithThePlainMatcher) {
    Maker maker(99u);
    int matched = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string wild;
        std::string converted;
        maker.wildcard(wild, converted);
        const Reference ref(converted, true);
        ASSERT_TRUE(ref.ok) << converted;
        RegExp object = FileExp2RegExp(CString(wild.c_str()));
        for (int j = 0; j < 10; ++j) {
            const std::string subject = maker.subject();
            SCOPED_TRACE("wildcard " + wild + " on '" + subject + "'");
            expectSameAsReference(ref, object, subject);
            matched += object.match(subject.c_str());
        }
    }
    EXPECT_GT(matched, 1000);
}

// The lockstep matcher, which runs beyond the visited map's budget, forced
// on every program it can take, however short the subject: whole searches
// of expressions (folding as it reads when ignoring case) and wildcards,
// and advance at every position, against the plain matcher.
TEST(MatcherDifferentialTest, LockstepAgreesWithThePlainMatcher) {
    Maker maker(20261213u);
    int compared = 0;
    int matched = 0;
    const auto compare = [&](const Reference& ref, const std::string& subject) {
        long start = 0;
        long end = 0;
        ref.find(subject, start, end);
        MatchSpan span;
        const char* s = subject.c_str();
        const int found = detail::search(s, ref.program.data(), nullptr, ref.anchored,
                                                ref.ignoreCase, span, Route::lockstep);
        ASSERT_EQ(found, start >= 0 ? 1 : 0);
        if (found) {
            EXPECT_EQ(span.start - s, start);
            EXPECT_EQ(span.end - s, end);
        }
        ++compared;
        matched += found;
    };
    for (int i = 0; i < 4000; ++i) {
        const std::string pattern = maker.expression();
        const bool ignore = i % 2 == 1;
        const Reference ref(pattern, ignore);
        if (!ref.ok) continue;
        for (int j = 0; j < 10; ++j) {
            const std::string subject = maker.subject();
            SCOPED_TRACE("match(" + pattern + (ignore ? " ignoring case" : "") + ", '" + subject +
                         "')");
            compare(ref, subject);
        }
        const std::string subject = maker.subject();
        for (size_t at = 0; at <= subject.size(); ++at) {
            SCOPED_TRACE("advance(" + pattern + ", '" + subject + "' at " + std::to_string(at) +
                         ")");
            const char* p = subject.c_str() + at;
            MatchSpan plain;
            const int want = detail::plainAdvance(p, ref.program.data(), false, true, plain);
            MatchSpan forced;
            ASSERT_EQ(detail::advanceAt(p, ref.program.data(), nullptr, false, forced,
                                               Route::lockstep),
                      want);
            if (want) {
                EXPECT_EQ(forced.end, plain.end);
            }
        }
    }
    for (int i = 0; i < 2000; ++i) {
        std::string wild;
        std::string converted;
        maker.wildcard(wild, converted);
        const Reference ref(converted, true);
        ASSERT_TRUE(ref.ok) << converted;
        for (int j = 0; j < 10; ++j) {
            const std::string subject = maker.subject();
            SCOPED_TRACE("wildcard " + wild + " on '" + subject + "'");
            compare(ref, subject);
        }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_GT(matched, compared / 5);
    EXPECT_GT(compared - matched, compared / 5);
}

}  // namespace
