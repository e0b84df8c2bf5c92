// SPDX-License-Identifier: MIT
// getopt and isSwitch: the option parser, its exported data and its scan
// position.
//
// One call reads one option: the switch character, the option word up to
// the first of "+-:/" or the word's end, a case-insensitive prefix lookup in
// the table, then the argument as the character that ended the word says.
// The position inside the word is kept so that "/a/b" gives two options.
// Each call costs one pass over the table, upper-casing every name.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "options/switches.h"
#include "tessel/getopt.h"

namespace tessel {

CString getoptArg;
int getoptError = 0;

namespace {

// The longest option word that can name an option.
constexpr size_t maxOptionWord = 127;

// Where the next option of a word starts: a word of one vector, at its own
// place in the vector, and an offset into it; word is null when there is
// none. Keeping the owner, rather than a bare pointer, means a new vector or
// a replaced word never makes a call continue inside a word the caller may
// have released.
struct ScanPosition {
    char** vector;
    int wordIndex;
    const char* word;
    size_t offset;
};

ScanPosition scan;  // zero at load: no position

void clearScan() {
    scan = ScanPosition{};
}

// keepScan(from, at): remembers at, inside the word of from. A position on
// the word's end is the same as none (the next call starts at the word at
// the index either way), so it is not kept.
void keepScan(const ScanPosition& from, const char* at) {
    if (*at == '\0') {
        clearScan();
        return;
    }
    scan = from;
    scan.offset = static_cast<size_t>(at - from.word);
}

// resumable(argv, index): true when the kept position may be continued: argv
// is the vector it belongs to and still holds its word, the same pointer at
// the same place, at least up to the kept offset. The index passed does not
// choose the word; it only bounds what is read of the vector: from a
// smaller index the entries up to the kept place are read and a null end
// among them means the vector no longer holds the word. The word is read
// only up to the kept offset, so one shortened since is not read past its
// end.
bool resumable(char** argv, int index) {
    if (!scan.word || scan.vector != argv) return false;
    for (int i = index; i < scan.wordIndex; ++i)
        if (!argv[i]) return false;
    if (argv[scan.wordIndex] != scan.word) return false;
    return std::memchr(scan.word, '\0', scan.offset) == nullptr;
}

// advance(argv, index): steps the index to the next word; never past the
// vector's null end, which a continued word may leave the index on.
void advance(char** argv, int& index) {
    if (argv[index]) ++index;
}

// report(message, text, options): the reporting path. Writes the message
// with text filled in and the listing to the standard error stream, then
// ends the process with status 3 through the normal exit.
[[noreturn]] void report(const char* message, const char* text, option* options) {
    std::fprintf(stderr, message, text);
    printOptions(options);
    std::exit(3);
}

// lookUp(word, options): the record whose name begins with word, ignoring
// case, or null. With getoptError set a second match is reported as
// ambiguous; without it the last match in the table wins. A word longer
// than maxOptionWord names nothing.
const option* lookUp(const std::string& word, option* options) {
    if (word.size() > maxOptionWord || !options) return nullptr;
    const CString upperWord = upperCase(CString(word.c_str()));
    const option* found = nullptr;
    for (const option* o = options; o->name; ++o) {
        const CString upperName = upperCase(CString(o->name));
        if (std::strncmp(upperName, upperWord, word.size()) != 0) continue;
        if (found && getoptError) report("ambiguous option %s\n", word.c_str(), options);
        found = o;
    }
    return found;
}

}  // namespace

int isSwitch(char c) {
    return c != '\0' && std::strchr(detail::switchChars(), c) ? 1 : 0;
}

int getopt(int& index, char** argv, option* options) {
    if (!argv || index < 0) {
        clearScan();
        return -1;
    }
    // The word read: the kept one, or the one at the index from its start.
    const ScanPosition at =
        resumable(argv, index) ? scan : ScanPosition{argv, index, argv[index], 0};
    const char* p = at.word ? at.word + at.offset : nullptr;
    if (!p || !isSwitch(*p)) {
        clearScan();
        return -1;
    }

    getoptArg = "";
    const char* start = ++p;
    while (*p && !std::strchr("+-:/", *p))
        ++p;
    const std::string optionWord(start, static_cast<size_t>(p - start));

    const option* match = lookUp(optionWord, options);
    if (!match) {
        if (getoptError) report("invalid option %s\n", optionWord.c_str(), options);
        clearScan();
        return -1;
    }

    switch (*p) {
        case '\0':
            advance(argv, index);
            [[fallthrough]];
        case '/':
            keepScan(at, p);
            if (match->argMode == 2) {
                // The argument is the word at the index: after the word's end
                // the next one, before a '/' the word the index designates
                // (the option's own, unless the caller moved the index).
                const char* next = argv[index];
                if (next && !isSwitch(next[0])) {
                    getoptArg = next;
                    ++index;
                    return match->id;
                }
                if (getoptError) report("option %s requires an argument\n", match->name, options);
                return -1;  // the position and the index stay where they are
            }
            return match->id;
        case '+':
        case '-':
            getoptArg = *p == '+' ? "+" : "-";
            if (match->argMode == 0) {
                if (getoptError)
                    report("option %s cannot take an argument\n", match->name, options);
                clearScan();
                return -1;
            }
            ++p;
            if (*p == '\0') advance(argv, index);
            keepScan(at, p);
            return match->id;
        default:  // ':'
            if (match->argMode == 0) {
                if (getoptError)
                    report("option %s cannot take an argument\n", match->name, options);
                clearScan();
                return -1;
            }
            getoptArg = p + 1;
            clearScan();
            advance(argv, index);
            if (p[1] == '\0') {
                // An empty attachment takes the next word, whatever it is.
                if (!argv[index]) {
                    if (getoptError)
                        report("missing argument for option %s\n", match->name, options);
                    return -1;
                }
                getoptArg = argv[index];
                ++index;
            }
            return match->id;
    }
}

}  // namespace tessel
