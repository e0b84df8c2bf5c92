// SPDX-License-Identifier: MIT
// Tests of the version macros and the version of the loaded library.
#include <gtest/gtest.h>

#include <string>

#include "tessel/tessel.h"

namespace {

// The build hands the test the version written in the project's CMake file.
TEST(LibraryVersionTest, MacrosSpellTheProjectVersion) {
    EXPECT_STREQ(TESSEL_VERSION_STRING, TESSEL_TEST_PROJECT_VERSION);
    const std::string fromNumbers = std::to_string(TESSEL_VERSION_MAJOR) + "." +
                                    std::to_string(TESSEL_VERSION_MINOR) + "." +
                                    std::to_string(TESSEL_VERSION_PATCH);
    EXPECT_EQ(fromNumbers, TESSEL_VERSION_STRING);
}

TEST(LibraryVersionTest, LoadedLibraryMatchesTheHeaders) {
    ASSERT_NE(tessel::libraryVersion(), nullptr);
    EXPECT_STREQ(tessel::libraryVersion(), TESSEL_VERSION_STRING);
}

}  // namespace
