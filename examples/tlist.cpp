// SPDX-License-Identifier: MIT
// tlist: lists the entries of one directory that match a wildcard
// (tlist [options] PATH/PATTERN), sorted by name, size or date.
#include <cstdio>

#include <tessel/tessel.h>

#include "cli.h"
#include "listing.h"

namespace {

// Ids start at 1, so no option's id is 0, the value the options table's closing row holds.
enum OptionId { optSort = 1, optReverse, optLong, optHuman, optNative, optPrint0, optCount, optHelp };

// The rows marked 2 are the ones whose help shows an argument (sort:KEY); the all-zero row ends
// the table. -native is offered only off Windows, where posix already starts at 0.
option options[] = {
    {2, optSort, "sort", "sort:KEY", "order by name (the default), size or date"},
    {0, optReverse, "reverse", "reverse", "the largest or newest first"},
    {0, optLong, "long", "long", "size, date and time (UTC) and attributes too"},
    {0, optHuman, "h", "h", "long-form sizes in K, M, G (powers of 1024)"},
#ifndef _WIN32
    {0, optNative, "native", "native", "name the directory the library's way, C:\\usr"},
#endif
    {0, optPrint0, "print0", "print0", "end each name with a NUL instead of a newline"},
    {0, optCount, "count", "count", "write the count and the directory to stderr"},
    {0, optHelp, "help", "help", "print this help"},
    {0, 0, nullptr, nullptr, nullptr},
};

const Program program = {
    "tlist",
    "[PATH" TESSEL_EXAMPLE_SEP "PATTERN]",
    "List the entries of the directory PATH whose names match PATTERN (a\n"
    "wildcard that ignores case; every entry by default), without \".\" and\n"
    "\"..\", sorted by name. Without an operand, tlist lists the current\n"
    "directory.",
    "Exit status:\n"
    "  0 when the directory was listed, 2 on trouble: a bad option, a\n"
    "  directory that does not exist or cannot be read, an invalid wildcard.\n",
    options,
};

// byName(a, b): the library's own order (names, ignoring case), as a
// comparison; it breaks the ties of the other keys, since the sort is not
// stable.
int byName(const Dirent* a, const Dirent* b) {
    // Dirent's operator< is a non-const member, so the const entries the sort passes are cast to
    // call it.
    Dirent& left = const_cast<Dirent&>(*a);
    Dirent& right = const_cast<Dirent&>(*b);
    // Names that differ only in case, such as "a.txt" and "A.TXT", give 0 here.
    return left < right ? -1 : right < left ? 1 : 0;
}

int bySize(const Dirent* a, const Dirent* b) {
    const unsigned long long left = a->fullSize();
    const unsigned long long right = b->fullSize();
    // Equal sizes fall through to byName, so entries of one size come out in name order.
    if (left != right) return left < right ? -1 : 1;
    return byName(a, b);
}

int byDate(const Dirent* a, const Dirent* b) {
    // The date decides first and the time only within one date; equal stamps are ordered by name.
    if (a->date() != b->date()) return a->date() < b->date() ? -1 : 1;
    if (a->time() != b->time()) return a->time() < b->time() ? -1 : 1;
    return byName(a, b);
}

// The chosen key, kept outside main so reversed can reach it; -sort sets it while options are
// read, before the sort runs.
int (*order)(const Dirent*, const Dirent*) = byName;

int reversed(const Dirent* a, const Dirent* b) {
    // Swapping the arguments reverses the whole order, name ties included, whatever key -sort
    // chose and in whichever order the two options were given.
    return order(b, a);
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
    int reverse = 0;
    int count = 0;
    int index = 1;
    for (int id; (id = readOption(program, index, argv)) != -1;) {
        switch (id) {
            case optSort:
                if (getoptArg == "name") {
                    order = byName;
                } else if (getoptArg == "size") {
                    order = bySize;
                } else if (getoptArg == "date") {
                    order = byDate;
                } else {
                    optionError(program, "sort by name, size or date, not %s",
                                static_cast<const char*>(getoptArg));
                }
                break;
            case optReverse:
                reverse = 1;
                break;
            case optLong:
                format.longForm = 1;
                break;
            case optHuman:
                format.human = 1;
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
            case optHelp:
                printHelp(program);
                return 0;
        }
    }
    // Without an operand every entry of the current directory is listed.
    const char* path = argv[index] != nullptr ? argv[index] : "*";
    if (argv[index] != nullptr && argv[index + 1] != nullptr)
        optionError(program, "one directory at a time");

    CString dir;
    CString pattern;
    // On a failed split tlist exits with 2 without listing anything.
    if (!splitOperand(program, path, dir, pattern)) return 2;
    // A plain name that names a directory means its entries, also when the
    // directory may be read but not entered (the split then takes the name
    // for a pattern).
    CString why;
    // A plain name is first checked as a whole path. State 0 is an error, state 1 lists that
    // directory's entries, and any other state keeps the name as a pattern matched in dir.
    if (!hasWildcard(pattern)) {
        const CString whole = mergePath(dir, pattern);
        const int state = readable(whole, why);
        if (state == 0) {
            complain(program, "%s: %s", static_cast<const char*>(displayName(whole, posix)),
                     static_cast<const char*>(why));
            return 2;
        }
        if (state == 1) {
            dir = whole;
            pattern = "*";
        }
    }
    // A listing of a directory that cannot be read would be empty, which
    // looks like a directory without matches.
    if (readable(dir, why) != 1) {
        complain(program, "%s: %s", static_cast<const char*>(displayName(dir, posix)),
                 static_cast<const char*>(why));
        return 2;
    }
    Directory listing(dir);
    listing.fill(pattern);
    listing.sort(reverse ? reversed : order);
    long shown = 0;
    for (int i = 0; i < listing.size(); ++i) {
        // "." and ".." stay in the listing and are only skipped here, so shown counts the printed
        // entries, not listing.size().
        if (isDotName(listing[i].name())) continue;
        // Only the bare name is printed, unlike tfind, which prints the full name.
        printEntry(listing[i], listing[i].name(), format);
        ++shown;
    }
    // stdout is flushed first so the count on stderr follows the listing when both reach one
    // terminal.
    std::fflush(stdout);
    if (count)
        std::fprintf(stderr, "%s in %s\n", static_cast<const char*>(countLine(shown)),
                     static_cast<const char*>(displayName(dir, posix)));
    return 0;
}
