// SPDX-License-Identifier: MIT
// Files and directories: path names, a sorted directory listing and a
// tree walk, on a small tree made in the current directory.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <tessel/tessel.h>

namespace fs = std::filesystem;

// Collector: keeps the names a walk reports, relative to where it started;
// the walk delivers them in the directory's own order.
class Collector : public FileTreeWalker {
  public:
    Collector() : FileTreeWalker(nullptr) {}
    int found(const Dirent& entry) override {
        CString full = entry.fullName();
        const int skip = queryBaseDir().length() + 1;  // the start directory and a separator
        names.push_back(static_cast<const char*>(full) + skip);
        return 1;
    }
    std::vector<std::string> names;
};

void print(const char* title, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::printf("%s:", title);
    for (const std::string& name : names)
        std::printf(" %s", name.c_str());
    std::printf("\n");
}

int main() {
    // Path names are text: both separators are read, the backslash is native.
    std::printf("%s | %s | %s\n", static_cast<const char*>(unixPathName("C:\\usr\\include")),
                static_cast<const char*>(dosPathName("src/lib/a.c")),
                static_cast<const char*>(mergePath("C:\\work\\", "\\notes.txt")));

    // A small tree: guide\a.txt, guide\b.log, guide\sub\c.txt.
    fs::remove_all("guide");
    fs::create_directories("guide/sub");
    std::ofstream("guide/a.txt", std::ios::binary) << "alpha\n";
    std::ofstream("guide/b.log", std::ios::binary) << "a longer log line\n";
    std::ofstream("guide/sub/c.txt", std::ios::binary) << "c\n";

    // splitPath: an existing directory and the wildcard after it.
    CString dir;
    CString pattern;
    if (splitPath("guide\\*.txt", dir, pattern))
        std::printf("pattern %s in a directory ending in %s\n", static_cast<const char*>(pattern),
                    static_cast<const char*>(dir) + dir.length() - 5);

    // A listing of one directory, sorted by name (ignoring case).
    Directory listing("guide");
    listing.fill("*");
    listing.sort(nullptr);
    for (int i = 0; i < listing.size(); ++i) {
        const Dirent& entry = listing[i];
        if (entry.isDirectory())
            std::printf("  %-6s directory\n", static_cast<const char*>(entry.name()));
        else
            std::printf("  %-6s %lu bytes\n", static_cast<const char*>(entry.name()), entry.size());
    }

    // A walk with "*" reports "." and ".." of every directory it searches.
    Collector all;
    all.walk("guide/*", 0);
    print("walk guide/*", all.names);

    // A wildcard selects what is reported; every directory is still searched.
    Collector texts;
    texts.walk("guide\\*.TXT", 0);
    print("walk guide\\*.TXT", texts.names);

    // A depth of 1 searches the start directory only.
    Collector top;
    top.walk("guide\\*.txt", 1);
    print("depth 1", top.names);

    fs::remove_all("guide");
    return 0;
}
