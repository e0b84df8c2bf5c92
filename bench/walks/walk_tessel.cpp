// SPDX-License-Identifier: MIT
// The walk workloads with tessel's FileTreeWalker.
//
//   walk_tessel h DIR [N]      full name and size of every *.h below DIR
//   walk_tessel all DIR [N]    full name, size, date and time of every entry
//
// N > 0 walks with read-ahead on N worker threads.
//
// "." and ".." are reported by the walker (the wildcard "*" matches them)
// but not printed, so that every program prints the same entries. Links
// are printed and not followed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tessel/date.h"
#include "tessel/dir.h"
#include "tessel/time.h"

namespace {

class Reporter : public FileTreeWalker {
  public:
    explicit Reporter(bool all) : FileTreeWalker(nullptr), every(all) {}
    int found(const Dirent& e) override {
        if (!every) {
            std::printf("%s %lu\n", static_cast<const char*>(e.fullName()), e.size());
            return 1;
        }
        const char* name = e.name();
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 1;
        std::printf("%s %lu %d %ld\n", static_cast<const char*>(e.fullName()), e.size(),
                    static_cast<int>(static_cast<short>(e.date())), static_cast<long>(e.time()));
        return 1;
    }

  private:
    bool every;
};

}  // namespace

int main(int argc, char** argv) {
    if ((argc != 3 && argc != 4) ||
        (std::strcmp(argv[1], "h") != 0 && std::strcmp(argv[1], "all") != 0)) {
        std::fprintf(stderr, "usage: walk_tessel h|all DIR [WORKERS]\n");
        return 2;
    }
    const bool all = std::strcmp(argv[1], "all") == 0;
    Reporter walker(all);
    if (argc == 4) walker.setReadAhead(std::atoi(argv[3]));
    const std::string start = std::string(argv[2]) + (all ? "" : "/*.h");
    return walker.walk(start.c_str(), 0) == 1 ? 0 : 1;
}
