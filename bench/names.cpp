// SPDX-License-Identifier: MIT
// Entry names for the benchmarks, from /usr or generated.
#include "names.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Empty names are refused as well as names holding any of the four characters.
bool usable(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:\n") == std::string::npos;
}

// Ten stems by ten endings: the stem follows i % 10 and the ending (i / 10) % 10, and two indices
// in three add i % 997. For example, i = 0 gives "main.c" and i = 13 gives "libc13.h".
std::vector<std::string> generated(size_t count) {
    static const char* const stems[] = {"main", "array", "Makefile", "libc", "README",
                                        "x86_64", "cstring", "test_walk", "Date", "io"};
    static const char* const endings[] = {".c", ".h", ".cpp", ".hpp", ".so.6", "", ".txt",
                                          ".py", "-x", ".gz"};
    std::vector<std::string> names;
    names.reserve(count);
    char number[16];
    for (size_t i = 0; names.size() < count; ++i) {
        std::snprintf(number, sizeof number, "%zu", i % 997);
        names.push_back(std::string(stems[i % 10]) + (i % 3 ? number : "") + endings[(i / 10) % 10]);
    }
    return names;
}

}  // namespace

std::vector<std::string> entryNames(size_t count) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads end the walk on a failure instead of throwing, and directories that
    // cannot be read are skipped.
    fs::recursive_directory_iterator it("/usr", fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator() && names.size() < count;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (usable(name)) names.push_back(name);
    }
    // Generated names are used only when the walk produced none at all.
    if (names.empty()) return generated(count);
    // Fewer real names than asked for: the listing is cycled.
    for (size_t i = 0; names.size() < count; ++i)
        names.push_back(names[i]);
    return names;
}
