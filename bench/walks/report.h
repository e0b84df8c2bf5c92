// SPDX-License-Identifier: MIT
// What every walk program of the benchmark prints, so that all print the
// same facts in the same way: the full name and size of each reported
// entry, and for the every-entry walk also its last-write stamp as one
// number. Lines go through stdio's buffer, as find's do.
#ifndef TESSEL_BENCH_WALKS_REPORT_H
#define TESSEL_BENCH_WALKS_REPORT_H

#include <cstdio>
#include <cstring>

namespace bench {

// endsWithH(name): whether the name matches *.h, ignoring case.
inline bool endsWithH(const char* name) {
    const size_t n = std::strlen(name);
    return n >= 2 && name[n - 2] == '.' && (name[n - 1] == 'h' || name[n - 1] == 'H');
}

inline void reportSize(const char* dir, const char* name, unsigned long long size) {
    std::printf("%s/%s %llu\n", dir, name, size);
}

inline void reportStamp(const char* dir, const char* name, unsigned long long size, long long stamp) {
    std::printf("%s/%s %llu %lld\n", dir, name, size, stamp);
}

}  // namespace bench

#endif  // TESSEL_BENCH_WALKS_REPORT_H
