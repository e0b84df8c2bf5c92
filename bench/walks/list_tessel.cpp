// SPDX-License-Identifier: MIT
// The listing workload with tessel: Directory fill of "*" and sort(), then
// the name and size of every entry.
//
//   list_tessel DIR
#include <cstdio>

#include "tessel/dir.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_tessel DIR\n");
        return 2;
    }
    Directory d(argv[1]);
    d.fill("*");
    d.sort(nullptr);
    for (int i = 0; i < d.size(); ++i)
        std::printf("%s %lu\n", static_cast<const char*>(d[i].name()), d[i].size());
    return 0;
}
