// SPDX-License-Identifier: MIT
// Options: a table, abbreviations, both switch characters, the three
// argument styles and a quiet failure.
#include <cstdio>

#include <tessel/tessel.h>

enum { optVerbose = 1, optOutput, optLevel };

option table[] = {
    {0, optVerbose, "verbose", "verbose", "say more"},
    {2, optOutput, "output", "output:FILE", "write to FILE"},
    {1, optLevel, "level", "level[+|-|:N]", "raise, lower or set the level"},
    {0, 0, nullptr, nullptr, nullptr},
};

// parse(words): reads one command line and prints what getopt returned.
void parse(const char* const* words) {
    char* argv[8] = {};
    int n = 0;
    for (; words[n] != nullptr; ++n)
        argv[n] = const_cast<char*>(words[n]);
    int index = 1;
    int id;
    while ((id = getopt(index, argv, table)) != -1)
        std::printf("  id %d, argument [%s]\n", id, static_cast<const char*>(getoptArg));
    std::printf("  -1 at word %d: %s\n", index, argv[index] != nullptr ? argv[index] : "(end)");
}

int main() {
    // getoptError is 0: a bad option makes getopt return -1 quietly. Set it
    // to 1 to have the message and the listing printed and the process
    // ended with status 3.
    const char* const first[] = {"prog", "/v", "-out:log.txt", "/LEV+", "input.c", nullptr};
    std::printf("prog /v -out:log.txt /LEV+ input.c\n");
    parse(first);

    const char* const second[] = {"prog", "-o", "result.txt", "/v/l:3", "notes.txt", nullptr};
    std::printf("prog -o result.txt /v/l:3 notes.txt\n");
    parse(second);

    // An option word that names no option ends the parse quietly; so does
    // a POSIX path, whose first "/" is a switch character.
    const char* const third[] = {"prog", "/usr/include", nullptr};
    std::printf("prog /usr/include\n");
    parse(third);

    std::printf("isSwitch('/') %d, isSwitch('-') %d, isSwitch('+') %d\n", isSwitch('/'),
                isSwitch('-'), isSwitch('+'));
    return 0;
}
