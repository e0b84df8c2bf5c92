// SPDX-License-Identifier: MIT
// The command line of the example programs: switch characters, --help,
// --version, option errors that name the program, and the help text.
#ifndef TESSEL_EXAMPLES_CLI_H
#define TESSEL_EXAMPLES_CLI_H

#include <cstdio>

#include <tessel/tessel.h>

// The separator the programs show in usage lines: the platform's own.
#ifdef _WIN32
#define TESSEL_EXAMPLE_SEP "\\"
#else
#define TESSEL_EXAMPLE_SEP "/"
#endif

// Program: what a program says of itself. The option table ends with a
// record whose name is null; the texts are the program's own.
struct Program {
    const char* name;      // "tfind"
    const char* operands;  // what follows the options in the usage line
    const char* summary;   // the paragraph after the usage line
    const char* details;   // text after the option listing, or null
    option* options;
};

// useProgramSwitches(): on POSIX makes "-" the only switch character (the
// environment variable SWITCHCHAR, for this process), so that an absolute
// path such as /usr/include/*.h is an operand; on Windows keeps the
// library's "/" and "-" (and any SWITCHCHAR the user set).
void useProgramSwitches();

// readOption(program, index, argv): the id of the next option, with its
// argument in getoptArg, or -1 at the first operand (argv[index], or the
// null end). "--" ends the options and is skipped; a lone switch character
// is an operand. "--help" and "--version" (or an abbreviation of either)
// print their text on the standard output and end the process with status
// 0. An option word names the option it equals, ignoring case, or else the
// one option it begins; anything else, a missing argument or an argument
// given to an option that takes none is an option error (optionError).
// Each option is then read by the library's getopt.
int readOption(const Program& program, int& index, char** argv);

// optionError(program, format, ...): writes "NAME: " and the message to the
// standard error stream, then a line that points to --help, and ends the
// process with status 2.
[[noreturn]] void optionError(const Program& program, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// printHelp(program): the usage line ("Usage: NAME [OPTION]... OPERANDS"),
// the summary, every option with the switch character in use, --help and
// --version, then the details, on the standard output.
void printHelp(const Program& program);

// printVersion(program): "NAME (tessel) VERSION" on the standard output.
void printVersion(const Program& program);

// complain(program, format, ...): flushes the standard output (so that the
// two streams interleave as written), then writes "NAME: " and the message
// with a newline to the standard error stream.
void complain(const Program& program, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// splitOperand(program, operand, dir, pattern): splits a PATH/PATTERN
// operand into its existing directory (full native path) and its wildcard,
// as splitPath does with the operand's native form. Returns 0 after a
// message naming the problem when the directory does not exist or the
// wildcard does not convert.
int splitOperand(const Program& program, const char* operand, CString& dir, CString& pattern);

#endif  // TESSEL_EXAMPLES_CLI_H
