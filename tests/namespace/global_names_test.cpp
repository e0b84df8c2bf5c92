// SPDX-License-Identifier: MIT
// Code written for the global names compiles unchanged: by default every
// public header also declares its names in the global namespace.
#include <gtest/gtest.h>

#include <type_traits>

#include "tessel/tessel.h"

namespace {

TEST(GlobalNamesTest, GlobalNamesAreTheLibrarys) {
    EXPECT_TRUE((std::is_same_v<::CString, tessel::CString>));
    EXPECT_TRUE((std::is_same_v<::Date, tessel::Date>));
    EXPECT_TRUE((std::is_same_v<::option, tessel::option>));
    EXPECT_TRUE((std::is_same_v<::SortableArray<::Dirent>, tessel::SortableArray<tessel::Dirent>>));
    EXPECT_EQ(&::getoptArg, &tessel::getoptArg);
    EXPECT_EQ(&::Date::monthName, &tessel::Date::monthName);
    CString (*const globalFormat)(const char*, ...) = &::sformat;
    CString (*const qualifiedFormat)(const char*, ...) = &tessel::sformat;
    EXPECT_EQ(globalFormat, qualifiedFormat);
    EXPECT_EQ(upperCase(CString("ab")), "AB");
}

}  // namespace
