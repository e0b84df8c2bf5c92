// SPDX-License-Identifier: MIT
// In-process loops over one large directory: tessel's Directory fill of "*"
// and sort() beside scandir + alphasort with an fstatat of each entry, the
// same loop body shape for both. The directory is named by the environment
// variable TESSEL_BENCH_DIR; both loops check the number of entries they
// listed inside the timed loop, so a fast wrong answer fails the run.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tessel/dir.h"

namespace {

const char* benchDir() {
    const char* dir = std::getenv("TESSEL_BENCH_DIR");
    return dir != nullptr ? dir : ".";
}

// The entries scandir lists, "." and ".." included, as tessel does.
int expectedEntries() {
    static const int n = [] {
        struct dirent** list = nullptr;
        const int count = scandir(benchDir(), &list, nullptr, nullptr);
        for (int i = 0; i < count; ++i)
            std::free(list[i]);
        std::free(list);
        return count;
    }();
    return n;
}

void BM_TesselFillSort(benchmark::State& state) {
    const int want = expectedEntries();
    for (auto _ : state) {
        Directory d(benchDir());
        const int n = d.fill("*");
        d.sort(nullptr);
        if (n != want) state.SkipWithError("tessel listed another number of entries");
        benchmark::DoNotOptimize(d[0].size());
    }
    state.SetItemsProcessed(state.iterations() * want);
}

void BM_ScandirAlphasortStat(benchmark::State& state) {
    const int want = expectedEntries();
    for (auto _ : state) {
        struct dirent** list = nullptr;
        const int n = scandir(benchDir(), &list, nullptr, alphasort);
        const int fd = open(benchDir(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        unsigned long long total = 0;
        for (int i = 0; i < n; ++i) {
            struct stat st;
            if (fstatat(fd, list[i]->d_name, &st, 0) == 0) total += static_cast<unsigned long long>(st.st_size);
        }
        close(fd);
        for (int i = 0; i < n; ++i)
            std::free(list[i]);
        std::free(list);
        if (n != want) state.SkipWithError("scandir listed another number of entries");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * want);
}

void BM_ScandirAlphasort(benchmark::State& state) {
    const int want = expectedEntries();
    for (auto _ : state) {
        struct dirent** list = nullptr;
        const int n = scandir(benchDir(), &list, nullptr, alphasort);
        for (int i = 0; i < n; ++i)
            std::free(list[i]);
        std::free(list);
        if (n != want) state.SkipWithError("scandir listed another number of entries");
    }
    state.SetItemsProcessed(state.iterations() * want);
}

}  // namespace

BENCHMARK(BM_TesselFillSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScandirAlphasortStat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScandirAlphasort)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
