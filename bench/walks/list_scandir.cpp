// SPDX-License-Identifier: MIT
// The listing workload as scandir + alphasort with an fstatat of each
// entry (the facts a tessel entry holds), then the name and size of every
// entry.
//
//   list_scandir DIR
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_scandir DIR\n");
        return 2;
    }
    struct dirent** list = nullptr;
    const int n = scandir(argv[1], &list, nullptr, alphasort);
    if (n < 0) return 1;
    const int fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < n; ++i) {
        struct stat st;
        if (fstatat(fd, list[i]->d_name, &st, 0) == 0)
            std::printf("%s %llu\n", list[i]->d_name, static_cast<unsigned long long>(st.st_size));
        std::free(list[i]);
    }
    std::free(list);
    close(fd);
    return 0;
}
