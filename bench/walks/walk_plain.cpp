// SPDX-License-Identifier: MIT
// The walk workloads as plain C loops over opendir/readdir and fstatat,
// each directory opened relative to its parent.
//
//   walk_plain stat h|all DIR   looks up every entry with fstatat and uses
//                               that to tell directories (the plain loop)
//   walk_plain type h|all DIR   uses the directory read's type and looks up
//                               only the entries it prints (the practical
//                               limit of a walk)
//
// Links are printed with their own facts and not followed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "report.h"

namespace {

bool typeAware;
bool every;

void walk(int fd, std::string& path) {
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return;
    }
    while (struct dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        const bool report = every || bench::endsWithH(name);
        struct stat st;
        bool looked = false;
        bool directory = e->d_type == DT_DIR;
        if (!typeAware || report || e->d_type == DT_UNKNOWN) {
            if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            looked = true;
            directory = S_ISDIR(st.st_mode);
        }
        if (report && looked) {
            if (every)
                bench::reportStamp(path.c_str(), name, static_cast<unsigned long long>(st.st_size),
                                   static_cast<long long>(st.st_mtime));
            else
                bench::reportSize(path.c_str(), name, static_cast<unsigned long long>(st.st_size));
        }
        if (directory) {
            const int sub = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) continue;
            const size_t keep = path.size();
            path += '/';
            path += name;
            walk(sub, path);
            path.resize(keep);
        }
    }
    closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: walk_plain stat|type h|all DIR\n");
        return 2;
    }
    typeAware = std::strcmp(argv[1], "type") == 0;
    every = std::strcmp(argv[2], "all") == 0;
    std::string path = argv[3];
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 1;
    walk(fd, path);
    return 0;
}
