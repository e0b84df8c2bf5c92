// tfind: finds files by a wildcard path (tfind [options] PATH\PATTERN) and
// prints their full names; walks the tree with FileTreeWalker and reads its
// command line with getopt.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tessel/tessel.h>

#include "listing.h"

namespace {

enum OptionId { optLong = 1, optDepth, optPosix, optTrace, optPath, optHelp };

option options[] = {
    {0, optLong, "long", "long", "size, date and time (UTC) and attributes too"},
    {2, optDepth, "depth", "depth N", "search N levels (1: the start directory only)"},
#ifndef _WIN32
    {0, optPosix, "posix", "posix", "print POSIX paths (/usr/include/x.h)"},
#endif
    {0, optTrace, "trace", "trace", "log each directory searched to trace.log"},
    {2, optPath, "path", "path:PATTERN", "a pattern that starts with / or -"},
    {0, optHelp, "help", "help", "print this listing"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Finder: prints every entry the walk reports, except "." and "..", and
// counts them.
class Finder : public FileTreeWalker {
  public:
    Finder(int longForm, int posix) : FileTreeWalker(nullptr), longForm(longForm), posix(posix) {}

    int found(const Dirent& entry) override {
        if (isDotName(entry.name())) return 1;
        printEntry(entry, displayName(entry.fullName(), posix), longForm);
        ++count;
        return 1;
    }

    void searching(const CString& dir) const override {
        tracer::fileName = "tfind.cpp";
        tracer::lineNo = __LINE__;
        tracer::log("searching %s", static_cast<const char*>(dir));
    }

    long count = 0;

  private:
    int longForm;
    int posix;
};

// hasWildcard(pattern): 1 when the last component holds *, ? or [.
int hasWildcard(const char* pattern) {
    const char* last = pattern;
    for (const char* p = pattern; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/') last = p + 1;
    return std::strpbrk(last, "*?[") != nullptr ? 1 : 0;
}

// search(finder, pattern, depth): walks one pattern; 0 when its directory
// does not exist or a plain name was found nowhere.
int search(Finder& finder, const char* pattern, unsigned depth) {
    const long before = finder.count;
    if (!finder.walk(pattern, depth)) {
        std::fflush(stdout);
        std::fprintf(stderr, "tfind: %s: no such directory\n", pattern);
        return 0;
    }
    if (finder.count == before && !hasWildcard(pattern)) {
        std::fflush(stdout);
        std::fprintf(stderr, "tfind: %s: no such file or directory\n", pattern);
        return 0;
    }
    return 1;
}

}  // namespace

int main(int, char** argv) {
    getoptError = 1;  // a bad option prints its message and the listing, exit 3
    int longForm = 0;
    int posix = 0;
    unsigned depth = 0;
    std::vector<CString> patterns;
    int index = 1;
    for (int id; (id = getopt(index, argv, options)) != -1;) {
        switch (id) {
            case optLong:
                longForm = 1;
                break;
            case optDepth: {
                char* end = nullptr;
                const long n = std::strtol(getoptArg, &end, 10);
                if (getoptArg.length() == 0 || *end != '\0' || n < 0) {
                    std::fprintf(stderr, "tfind: depth %s is not a number of levels\n",
                                 static_cast<const char*>(getoptArg));
                    return 3;
                }
                depth = static_cast<unsigned>(n);
                break;
            }
            case optPosix:
                posix = 1;
                break;
            case optTrace:
                tracer::traceOn();
                break;
            case optPath:
                patterns.push_back(getoptArg);
                break;
            case optHelp:
                std::fprintf(stderr, "usage: tfind [options] PATH\\PATTERN...\n");
                printOptions(options);
                return 0;
        }
    }
    for (; argv[index] != nullptr; ++index)
        patterns.push_back(CString(argv[index]));
    if (patterns.empty()) patterns.push_back(CString("*"));  // the current directory

    Finder finder(longForm, posix);
    int ok = 1;
    for (const CString& pattern : patterns)
        ok = search(finder, pattern, depth) && ok;
    std::printf("%s\n", static_cast<const char*>(countLine(finder.count)));
    tracer::fileName = "tfind.cpp";
    tracer::lineNo = __LINE__;
    tracer::log("%s", static_cast<const char*>(countLine(finder.count)));
    return ok ? 0 : 2;
}
