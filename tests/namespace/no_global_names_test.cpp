// SPDX-License-Identifier: MIT
// The library compiled beside the C library's option parser: with
// TESSEL_NO_GLOBAL_NAMES, no tessel name is declared in the global namespace.
#define TESSEL_NO_GLOBAL_NAMES
#include <getopt.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "tessel/tessel.h"

// The caller's own global names, spelled like tessel's: any tessel name
// declared globally would clash with one of these and stop the build.
struct CString {
    int callersOwn;
};
struct Date {
    int callersOwn;
};
using Time = double;
int Directory = 1;
int RegExp = 2;
int getoptArg = 3;
int sformat(int x) {
    return x + 1;
}

namespace {

TEST(NoGlobalNamesTest, CallerKeepsItsOwnNames) {
    EXPECT_EQ(sformat(1), 2);
    EXPECT_EQ(Directory + RegExp + getoptArg, 6);
    EXPECT_TRUE((std::is_same_v<Time, double>));
    EXPECT_FALSE((std::is_same_v<::CString, tessel::CString>));
    EXPECT_EQ(tessel::sformat("%d-%s", 7, "x"), "7-x");
}

TEST(NoGlobalNamesTest, BothOptionParsersWork) {
    // The C library's option record and parser...
    static_assert(std::is_same_v<decltype(::option::has_arg), int>);
    char name[] = "prog";
    char verbose[] = "--verbose";
    char* argv[] = {name, verbose, nullptr};
    const ::option longOptions[] = {{"verbose", no_argument, nullptr, 'v'}, {nullptr, 0, nullptr, 0}};
    optind = 1;
    EXPECT_EQ(getopt_long(2, argv, "v", longOptions, nullptr), 'v');

    // ...and tessel's, side by side.
    char word[] = "-size:7";
    char* words[] = {name, word, nullptr};
    tessel::option table[] = {{2, 's', "size", "", ""}, {0, 0, nullptr, nullptr, nullptr}};
    int index = 1;
    EXPECT_EQ(tessel::getopt(index, words, table), 's');
    EXPECT_STREQ(static_cast<const char*>(tessel::getoptArg), "7");
}

}  // namespace
