// SPDX-License-Identifier: MIT
// The walk workloads with std::filesystem::recursive_directory_iterator,
// asking the same facts as tessel's walker: the full name and size of every
// *.h, or the full name, size and last-write time of every entry. Links are
// printed and not followed (the iterator's default).
//
//   walk_stdfs h|all DIR
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "report.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: walk_stdfs h|all DIR\n");
        return 2;
    }
    const bool all = std::strcmp(argv[1], "all") == 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(argv[2], fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const std::string name = e.path().filename().string();
        if (!all && !bench::endsWithH(name.c_str())) continue;
        std::error_code ignored;
        // A directory has no file_size; its own size is asked as tessel's is.
        unsigned long long size = e.is_directory(ignored) ? 0 : e.file_size(ignored);
        if (size == static_cast<unsigned long long>(-1)) size = 0;
        const std::string dir = e.path().parent_path().string();
        if (all) {
            const long long stamp = e.last_write_time(ignored).time_since_epoch().count();
            bench::reportStamp(dir.c_str(), name.c_str(), size, stamp);
        } else {
            bench::reportSize(dir.c_str(), name.c_str(), size);
        }
    }
    return 0;
}
