// SPDX-License-Identifier: MIT
// tfind: finds files by a wildcard path (tfind [options] PATH/PATTERN) and
// prints their full names; walks the tree with FileTreeWalker and reads its
// command line with getopt.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <tessel/tessel.h>

#include "cli.h"
#include "listing.h"

namespace {

enum OptionId {
    optLong = 1,
    optHuman,
    optDepth,
    optPosix,
    optNative,
    optPrint0,
    optCount,
    optTrace,
    optPath,
    optJobs,
    optHelp
};

option options[] = {
    {0, optLong, "long", "long", "size, date and time (UTC) and attributes too"},
    {0, optHuman, "h", "h", "long-form sizes in K, M, G (powers of 1024)"},
    {2, optDepth, "depth", "depth N", "search N levels (1: the start directory only)"},
    {2, optJobs, "j", "j N", "read directories ahead on N threads (0 or 1: none)"},
#ifndef _WIN32
    {0, optPosix, "posix", "posix", "POSIX paths, /usr/include/x.h (the default)"},
    {0, optNative, "native", "native", "print the library's paths, C:\\usr\\include\\x.h"},
#endif
    {0, optPrint0, "print0", "print0", "end each name with a NUL instead of a newline"},
    {0, optCount, "count", "count", "write the number of entries found to stderr"},
    {0, optTrace, "trace", "trace", "log each directory searched to trace.log"},
    {2, optPath, "path", "path:PATTERN", "a pattern that starts with a switch character"},
    {0, optHelp, "help", "help", "print this help"},
    {0, 0, nullptr, nullptr, nullptr},
};

const Program program = {
    "tfind",
    "[PATH" TESSEL_EXAMPLE_SEP "PATTERN]...",
    "Find every entry below PATH whose name matches PATTERN, at any depth,\n"
    "and print its full name, one a line; \".\" and \"..\" are left out.\n"
    "PATTERN is a wildcard that ignores case: * any run of characters, ?\n"
    "one character, [a-z] one of a set, [a-z]+3 one to three of a set.\n"
    "A PATTERN without a wildcard finds every entry of that name. Without\n"
    "an operand, tfind lists everything below the current directory.\n"
    "Directories are read ahead on one thread per processor unless -j says\n"
    "otherwise; the output is the same, in the same order, either way.",
    "Exit status:\n"
    "  0 when every start directory was searched whole, 1 when a subdirectory\n"
    "  could not be read (each is named on stderr, and the walk goes on), 2 on\n"
    "  trouble: a bad option, an invalid wildcard, a start directory that does\n"
    "  not exist or cannot be read, or a name without a wildcard found nowhere.\n",
    options,
};

// Finder: prints every entry the walk reports, except "." and "..", and
// counts them. A directory of which nothing was reported may not have been
// read at all: the walk passes over such a directory quietly, so dirFinished
// tries it and names it when it cannot be read.
class Finder : public FileTreeWalker {
  public:
    Finder(const EntryFormat& format, int posix)
        : FileTreeWalker(nullptr), format(format), posix(posix) {}

    int found(const Dirent& entry) override {
        if (!reported.empty()) ++reported.back();
        if (isDotName(entry.name())) return 1;
        printEntry(entry, displayName(entry.fullName(), posix), format);
        ++count;
        return 1;
    }

    void searching(const CString& dir) const override {
        tracer::fileName = "tfind.cpp";
        tracer::lineNo = __LINE__;
        tracer::log("searching %s", static_cast<const char*>(dir));
        reported.push_back(0);
    }

    // The start directory was tried before the walk; only subdirectories
    // are tried here.
    int dirFinished(const CString& dir) const override {
        const long here = reported.empty() ? 1 : reported.back();
        if (!reported.empty()) reported.pop_back();
        CString why;
        if (here == 0 && !reported.empty() && readable(dir, why) != 1) {
            complain(program, "%s: %s", static_cast<const char*>(displayName(dir, posix)),
                     static_cast<const char*>(why));
            unreadable = 1;
        }
        return 1;
    }

    long count = 0;
    mutable int unreadable = 0;  // a subdirectory could not be read

  private:
    EntryFormat format;
    int posix;
    mutable std::vector<long> reported;  // entries reported, per directory being searched
};

// search(finder, pattern, depth): walks one pattern; 0 when its directory
// does not exist or cannot be read, when its wildcard is invalid, or when a
// plain name was found nowhere. Nothing is printed to the standard output
// then.
int search(Finder& finder, const CString& pattern, unsigned depth, int posix) {
    CString dir;
    CString file;
    if (!splitOperand(program, pattern, dir, file)) return 0;
    CString why;
    if (readable(dir, why) != 1) {
        complain(program, "%s: %s", static_cast<const char*>(displayName(dir, posix)),
                 static_cast<const char*>(why));
        return 0;
    }
    const long before = finder.count;
    if (!finder.walk(pattern, depth)) {
        complain(program, "%s: no such directory", static_cast<const char*>(pattern));
        return 0;
    }
    if (finder.count == before && !hasWildcard(pattern)) {
        complain(program, "%s: no such file or directory", static_cast<const char*>(pattern));
        return 0;
    }
    return 1;
}

}  // namespace

int main(int, char** argv) {
    useProgramSwitches();
    EntryFormat format;
#ifdef _WIN32
    int posix = 0;
#else
    int posix = 1;
#endif
    int count = 0;
    unsigned depth = 0;
    // Read-ahead threads: one per processor by default; one thread reading
    // ahead of the walk on a single processor gains nothing.
    long jobs = static_cast<long>(std::thread::hardware_concurrency());
    std::vector<CString> patterns;
    int index = 1;
    for (int id; (id = readOption(program, index, argv)) != -1;) {
        switch (id) {
            case optLong:
                format.longForm = 1;
                break;
            case optHuman:
                format.human = 1;
                break;
            case optDepth: {
                char* end = nullptr;
                const long n = std::strtol(getoptArg, &end, 10);
                if (getoptArg.length() == 0 || *end != '\0' || n < 0)
                    optionError(program, "depth %s is not a number of levels",
                                static_cast<const char*>(getoptArg));
                depth = static_cast<unsigned>(n);
                break;
            }
            case optJobs: {
                char* end = nullptr;
                jobs = std::strtol(getoptArg, &end, 10);
                if (getoptArg.length() == 0 || *end != '\0' || jobs < 0)
                    optionError(program, "-j %s is not a number of threads",
                                static_cast<const char*>(getoptArg));
                break;
            }
            case optPosix:
                posix = 1;
                break;
            case optNative:
                posix = 0;
                break;
            case optPrint0:
                format.end = '\0';
                break;
            case optCount:
                count = 1;
                break;
            case optTrace:
                tracer::traceOn();
                break;
            case optPath:
                patterns.push_back(getoptArg);
                break;
            case optHelp:
                printHelp(program);
                return 0;
        }
    }
    for (; argv[index] != nullptr; ++index)
        patterns.push_back(CString(argv[index]));
    if (patterns.empty()) patterns.push_back(CString("*"));  // the current directory

    Finder finder(format, posix);
    if (jobs > FileTreeWalker::maxReadAhead) jobs = FileTreeWalker::maxReadAhead;
    finder.setReadAhead(jobs > 1 ? static_cast<int>(jobs) : 0);
    int ok = 1;
    for (const CString& pattern : patterns)
        ok = search(finder, pattern, depth, posix) && ok;
    std::fflush(stdout);
    if (count) std::fprintf(stderr, "%s\n", static_cast<const char*>(countLine(finder.count)));
    tracer::fileName = "tfind.cpp";
    tracer::lineNo = __LINE__;
    tracer::log("%s", static_cast<const char*>(countLine(finder.count)));
    if (!ok) return 2;
    return finder.unreadable ? 1 : 0;
}
