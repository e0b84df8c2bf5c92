// tlist: lists the entries of one directory that match a wildcard
// (tlist [options] PATH\PATTERN), sorted by name, size or date.
#include <cstdio>

#include <tessel/tessel.h>

#include "listing.h"

namespace {

enum OptionId { optSort = 1, optReverse, optLong, optHelp };

option options[] = {
    {2, optSort, "sort", "sort:KEY", "order by name (the default), size or date"},
    {0, optReverse, "reverse", "reverse", "the largest or newest first"},
    {0, optLong, "long", "long", "size, date and time (UTC) and attributes too"},
    {0, optHelp, "help", "help", "print this listing"},
    {0, 0, nullptr, nullptr, nullptr},
};

// byName(a, b): the library's own order (names, ignoring case), as a
// comparison; it breaks the ties of the other keys, since the sort is not
// stable.
int byName(const Dirent* a, const Dirent* b) {
    Dirent& left = const_cast<Dirent&>(*a);
    Dirent& right = const_cast<Dirent&>(*b);
    return left < right ? -1 : right < left ? 1 : 0;
}

int bySize(const Dirent* a, const Dirent* b) {
    if (a->size() != b->size()) return a->size() < b->size() ? -1 : 1;
    return byName(a, b);
}

int byDate(const Dirent* a, const Dirent* b) {
    if (a->date() != b->date()) return a->date() < b->date() ? -1 : 1;
    if (a->time() != b->time()) return a->time() < b->time() ? -1 : 1;
    return byName(a, b);
}

int (*order)(const Dirent*, const Dirent*) = byName;

int reversed(const Dirent* a, const Dirent* b) {
    return order(b, a);
}

}  // namespace

int main(int, char** argv) {
    getoptError = 1;  // a bad option prints its message and the listing, exit 3
    int reverse = 0;
    int longForm = 0;
    int index = 1;
    for (int id; (id = getopt(index, argv, options)) != -1;) {
        switch (id) {
            case optSort:
                if (getoptArg == "name") {
                    order = byName;
                } else if (getoptArg == "size") {
                    order = bySize;
                } else if (getoptArg == "date") {
                    order = byDate;
                } else {
                    std::fprintf(stderr, "tlist: sort by name, size or date, not %s\n",
                                 static_cast<const char*>(getoptArg));
                    return 3;
                }
                break;
            case optReverse:
                reverse = 1;
                break;
            case optLong:
                longForm = 1;
                break;
            case optHelp:
                std::fprintf(stderr, "usage: tlist [options] [PATH\\PATTERN]\n");
                printOptions(options);
                return 0;
        }
    }
    const char* path = argv[index] != nullptr ? argv[index] : "*";
    if (argv[index] != nullptr && argv[index + 1] != nullptr) {
        std::fprintf(stderr, "tlist: one directory at a time\n");
        return 3;
    }

    CString dir;
    CString pattern;
    if (!splitPath(nativePathName(path), dir, pattern)) {
        std::fprintf(stderr, "tlist: %s: no such directory\n", path);
        return 2;
    }
    Directory listing(dir);
    listing.fill(pattern);
    listing.sort(reverse ? reversed : order);
    long count = 0;
    for (int i = 0; i < listing.size(); ++i) {
        if (isDotName(listing[i].name())) continue;
        printEntry(listing[i], listing[i].name(), longForm);
        ++count;
    }
    std::printf("%s in %s\n", static_cast<const char*>(countLine(count)),
                static_cast<const char*>(dir));
    return 0;
}
