// SPDX-License-Identifier: MIT
// tessel in a few lines: a wildcard walk over a small tree, and a date.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <tessel/tessel.h>

// Prints each entry the walk reports: names matching the wildcard, at any depth.
class Printer : public tessel::FileTreeWalker {
  public:
    Printer() : FileTreeWalker(nullptr) {}
    int found(const tessel::Dirent& entry) override {
        std::printf("%s, %lu bytes\n", static_cast<const char*>(entry.name()), entry.size());
        return 1;  // 0 would stop the walk
    }
};

int main() {
    std::filesystem::create_directories("demo/src");
    std::ofstream("demo/notes.txt") << "plans";
    std::ofstream("demo/src/main.cpp") << "int main() {}";
    Printer().walk("demo/*.CPP", 0);  // case ignored, every depth, either separator

    tessel::Date due("7 Jan 2027");
    due += 30;
    std::printf("due %s\n", static_cast<const char*>(due.longCString()));
}
