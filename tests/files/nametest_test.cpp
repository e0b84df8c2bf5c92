// SPDX-License-Identifier: MIT
// Tests of the direct name test: it answers as the wildcard's expression
// does, for the forms it decides itself and for the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/nametest.h"
#include "tessel/dir.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

// Names built around every byte: alone, before and after a tail, between
// letters, and at the end of a name that otherwise ends with the tail.
std::vector<std::string> namesAround(const std::string& tail) {
    std::vector<std::string> names = {"", tail, "x" + tail, ".", "..", "x"};
    for (int c = 1; c < 256; ++c) {
        const std::string b(1, static_cast<char>(c));
        names.push_back(b);
        names.push_back(b + tail);
        names.push_back("a" + b + "z" + tail);
        names.push_back("n" + tail + b);
        names.push_back("n" + tail.substr(0, tail.size() / 2) + b +
                        tail.substr(tail.size() / 2 + (tail.empty() ? 0 : 1)));
    }
    return names;
}

TEST(NameTestTest, AnswersAsTheExpression) {
    const char* wildcards[] = {"*",      "*.h",  "*.H",        "*.tar.gz", "*x",
                               "*-1_~",  "*.*",  "a*",         "*.[ch]",   "?*.h",
                               "*.h$",   "*+",   "*a*b",       "*.",       "**",
                               "*.0123456789abcdefghijklmnopqrstuv"};
    for (const char* w : wildcards) {
        std::string tail = w + 1;
        RegExp expected = FileExp2RegExp(w);
        RegExp used = FileExp2RegExp(w);
        const detail::NameTest test(w, used);
        for (const std::string& name : namesAround(tail)) {
            SCOPED_TRACE(std::string(w) + " on name of " + std::to_string(name.size()) +
                         " bytes: " + name);
            EXPECT_EQ(test(name.c_str()), (expected == name.c_str()) != 0);
        }
    }
}

TEST(NameTestTest, ExpressionAloneRunsIt) {
    RegExp re = FileExp2RegExp("*.h");
    const detail::NameTest test(re);
    EXPECT_TRUE(test("a.h"));
    EXPECT_FALSE(test("a.c"));
    EXPECT_FALSE(test("a:b.h"));
}

}  // namespace
