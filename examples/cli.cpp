// SPDX-License-Identifier: MIT
// The command line of the example programs: options checked word by word
// before the library's getopt reads them, --help and --version.
#include "cli.h"
#include "listing.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The options of the word being read that getopt has not returned yet, in
// their order in the word.
std::vector<option> pending;

// beginsIgnoringCase(text, n, name): the n characters of text begin name,
// ignoring case.
bool beginsIgnoringCase(const char* text, size_t n, const char* name) {
    if (std::strlen(name) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// isAbbreviation(text, name): text is a non-empty beginning of name.
bool isAbbreviation(const char* text, const char* name) {
    const size_t n = std::strlen(text);
    return n > 0 && std::strncmp(text, name, n) == 0 && n <= std::strlen(name);
}

// firstSwitch(): the switch character the listing shows, as printOptions
// chooses it: the first of SWITCHCHAR, else "/".
char firstSwitch() {
    const char* chars = std::getenv("SWITCHCHAR");
    return chars != nullptr ? chars[0] : '/';
}

// resolve(program, name, n, shown): the record that the option word (the n
// characters at name) names: the one it equals, ignoring case, or else the
// only one it begins. Ends the process with an option error otherwise;
// shown is the switch character and the word as typed.
const option& resolve(const Program& program, const char* name, size_t n, const std::string& shown) {
    std::vector<const option*> matches;
    const option* exact = nullptr;
    // The library reads no option word longer than 127 characters.
    if (n > 0 && n <= 127) {
        for (const option* o = program.options; o->name != nullptr; ++o) {
            if (!beginsIgnoringCase(name, n, o->name)) continue;
            matches.push_back(o);
            if (std::strlen(o->name) == n) exact = o;
        }
    }
    if (exact != nullptr) return *exact;
    if (matches.size() == 1) return *matches[0];
    if (matches.empty()) optionError(program, "unknown option %s", shown.c_str());
    std::string names;
    for (const option* o : matches) {
        if (!names.empty()) names += ", ";
        names += shown[0];
        names += o->name;
    }
    optionError(program, "ambiguous option %s (%s)", shown.c_str(), names.c_str());
}

// checkWord(program, index, argv): the options of the word argv[index],
// which begins with a switch character, in pending; an option error for
// the first one the word gets wrong. The forms are those getopt reads:
// NAME alone (or with the next word, for an option that needs one),
// NAME:ARG, NAME: and the next word, NAME+ and NAME-, and a further option
// after a switch character ("/a/b", "-v+-x").
void checkWord(const Program& program, int index, char** argv) {
    const char* word = argv[index];
    const char* next = argv[index + 1];
    std::vector<option> found;
    for (const char* at = word;;) {
        const char* name = at + 1;
        const char* end = name + std::strcspn(name, "+-:/");
        const std::string shown(at, end);
        const option& record = resolve(program, name, static_cast<size_t>(end - name), shown);
        found.push_back(record);
        const char* dashed = shown.c_str();
        switch (*end) {
            case '\0':
                if (record.argMode == 2 && (next == nullptr || isSwitch(next[0])))
                    optionError(program, "option %s needs an argument", dashed);
                pending = found;
                return;
            case ':':
                if (record.argMode == 0)
                    optionError(program, "option %s takes no argument", dashed);
                if (end[1] == '\0' && next == nullptr)
                    optionError(program, "option %s needs an argument", dashed);
                pending = found;
                return;
            case '+':
            case '-':
                if (record.argMode == 0)
                    optionError(program, "option %s takes no argument", dashed);
                if (end[1] == '\0') {
                    pending = found;
                    return;
                }
                if (!isSwitch(end[1])) optionError(program, "unknown option %s", at);
                at = end + 1;
                break;
            default:  // '/'
                if (record.argMode == 2)
                    optionError(program, "option %s needs an argument", dashed);
                if (!isSwitch('/')) optionError(program, "unknown option %s", at);
                at = end;
                break;
        }
    }
}

}  // namespace

void useProgramSwitches() {
#ifndef _WIN32
    setenv("SWITCHCHAR", "-", 1);
#endif
}

int readOption(const Program& program, int& index, char** argv) {
    if (pending.empty()) {
        const char* word = argv[index];
        if (word == nullptr) return -1;
        if (word[0] == '-' && word[1] == '-') {
            const char* rest = word + 2;
            if (*rest == '\0') {
                ++index;
                return -1;
            }
            if (isAbbreviation(rest, "help")) {
                printHelp(program);
                std::exit(0);
            }
            if (isAbbreviation(rest, "version")) {
                printVersion(program);
                std::exit(0);
            }
            optionError(program, "unknown option %s", word);
        }
        // An operand, or a lone switch character (which names no option).
        if (!isSwitch(word[0]) || word[1] == '\0') return -1;
        checkWord(program, index, argv);
    }
    // getopt reads the option with a table of that one record: the record
    // is chosen above, where an exact name wins over longer ones it begins.
    option one[2] = {pending.front(), {0, 0, nullptr, nullptr, nullptr}};
    pending.erase(pending.begin());
    getoptError = 0;
    const int id = getopt(index, argv, one);
    if (id != one[0].id) optionError(program, "cannot read option %s", one[0].name);
    return id;
}

// tell(program, format, args): "NAME: " and the message, with a newline, on
// the standard error stream, after what the standard output holds.
static void tell(const Program& program, const char* format, va_list args) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: ", program.name);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

void optionError(const Program& program, const char* format, ...) {
    va_list args;
    va_start(args, format);
    tell(program, format, args);
    va_end(args);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program.name);
    std::exit(2);
}

void complain(const Program& program, const char* format, ...) {
    va_list args;
    va_start(args, format);
    tell(program, format, args);
    va_end(args);
}

void printHelp(const Program& program) {
    const char s = firstSwitch();
    std::printf("Usage: %s [OPTION]... %s\n%s\n\nOptions:\n", program.name, program.operands,
                program.summary);
    for (const option* o = program.options; o->name != nullptr; ++o)
        std::printf(" %c%-30s%s\n", s, o->usage, o->description);
    std::printf(" %-31s%s\n %-31s%s\n", "--help", "print this help and exit", "--version",
                "print the version and exit");
    if (program.details != nullptr) std::printf("\n%s", program.details);
}

void printVersion(const Program& program) {
    std::printf("%s (tessel) %s\n", program.name, TESSEL_VERSION_STRING);
}

int splitOperand(const Program& program, const char* operand, CString& dir, CString& pattern) {
    if (!splitPath(nativePathName(operand), dir, pattern)) {
        complain(program, "%s: no such directory", operand);
        return 0;
    }
    const CString problem = wildcardProblem(pattern);
    if (problem.length() != 0) {
        complain(program, "the wildcard \"%s\" %s", static_cast<const char*>(pattern),
                 static_cast<const char*>(problem));
        return 0;
    }
    return 1;
}
