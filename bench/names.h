// SPDX-License-Identifier: MIT
// Entry names for the benchmarks: a real listing when there is one.
#ifndef TESSEL_BENCH_NAMES_H
#define TESSEL_BENCH_NAMES_H

#include <string>
#include <vector>

// entryNames(count): up to count names of the entries under /usr (names
// only, no directories), in the order a walk meets them; a generated list of
// source-like names when /usr holds none. Names holding a slash, a
// backslash, a colon or a newline are left out: a wildcard's * stops at the
// first three in tessel and not in fnmatch, so they would measure a
// difference of meaning rather than of speed.
std::vector<std::string> entryNames(size_t count);

#endif  // TESSEL_BENCH_NAMES_H
