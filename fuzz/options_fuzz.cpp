// SPDX-License-Identifier: MIT
// libFuzzer target: parses arbitrary word vectors against arbitrary option
// tables, quietly (getoptError 0), with SWITCHCHAR set, unset and changed
// between calls, and with the index moved by the caller between calls. Every
// word, name and the vector itself lives in a buffer of exactly its size, so
// the sanitizers catch any read past a word's NUL or the vector's null end.
//
// Input, in lines ('\n'):
//   1. SWITCHCHAR: '=' and its value sets it; any other line leaves it unset.
//   2. Moves, one byte per call: bit 0 gives the call the index
//      (byte >> 2) mod (words + 2), from 0 to the null end; bit 1 flips
//      SWITCHCHAR between the first line's value and unset first.
//   3. Table records up to an empty line: the first byte less '0' is the
//      argMode, the rest the name.
//   4. The words of the vector, after "prog".
//
// Checked after every call: the index never moves back, by at most two
// words, and never past the null end; a result is -1 or the id of a record
// that no later record would also have matched; an option without argument
// has none; any argument is "+", "-" or a tail of some word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tessel/getopt.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

constexpr size_t maxRecords = 24;
constexpr size_t maxWords = 32;
constexpr int firstId = 1000;

// A text in a heap buffer of exactly its length plus the NUL.
std::unique_ptr<char[]> exactCopy(const std::string& s) {
    std::unique_ptr<char[]> copy(new char[s.size() + 1]);
    std::memcpy(copy.get(), s.data(), s.size());
    copy[s.size()] = '\0';
    return copy;
}

std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

// The upper case the parser compares names in: a-z only.
std::string upper(const char* s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// 1 when arg is something getopt can have set from these words.
bool fromWords(const char* arg, const std::vector<std::unique_ptr<char[]>>& words) {
    const size_t n = std::strlen(arg);
    if (n == 0) return true;
    for (const auto& w : words) {
        const size_t len = std::strlen(w.get());
        if (n == 1 && (*arg == '+' || *arg == '-') && std::strchr(w.get(), *arg)) return true;
        if (len >= n && std::strcmp(w.get() + len - n, arg) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines = linesOf(data, size);
    size_t line = 0;
    const std::string switchLine = lines[line++];
    const bool hasSwitchChar = !switchLine.empty() && switchLine[0] == '=';
    const std::string switchChars = hasSwitchChar ? switchLine.substr(1) : "";
    const std::string moves = line < lines.size() ? lines[line++] : "";

    std::vector<std::unique_ptr<char[]>> names;
    std::vector<int> modes;
    while (line < lines.size() && !lines[line].empty()) {
        if (names.size() < maxRecords) {
            modes.push_back(static_cast<unsigned char>(lines[line][0]) - '0');
            names.push_back(exactCopy(lines[line].substr(1)));
        }
        ++line;
    }
    if (line < lines.size()) ++line;  // the empty line
    std::unique_ptr<option[]> table(new option[names.size() + 1]);
    for (size_t i = 0; i < names.size(); ++i)
        table[i] = option{modes[i], firstId + static_cast<int>(i), names[i].get(), "", ""};
    table[names.size()] = option{0, 0, nullptr, nullptr, nullptr};

    std::vector<std::unique_ptr<char[]>> words;
    words.push_back(exactCopy("prog"));
    size_t totalLength = 0;
    for (; line < lines.size() && words.size() <= maxWords; ++line) {
        totalLength += lines[line].size();
        words.push_back(exactCopy(lines[line]));
    }
    const int nullEnd = static_cast<int>(words.size());
    std::unique_ptr<char*[]> argv(new char*[words.size() + 1]);
    for (size_t i = 0; i < words.size(); ++i)
        argv[i] = words[i].get();
    argv[words.size()] = nullptr;

    getoptError = 0;
    getoptArg = "";  // not the last input's argument
    bool switchSet = hasSwitchChar;
    if (switchSet)
        setenv("SWITCHCHAR", switchChars.c_str(), 1);
    else
        unsetenv("SWITCHCHAR");

    // Every call consumes a switch character or ends the parse, so this
    // bounds a parse that the moves do not restart.
    const size_t maxCalls = moves.size() + totalLength + words.size() + 2;
    int index = 1;
    for (size_t call = 0; call < maxCalls; ++call) {
        const unsigned char move =
            call < moves.size() ? static_cast<unsigned char>(moves[call]) : 0;
        if (move & 2) {
            switchSet = !switchSet;
            if (switchSet)
                setenv("SWITCHCHAR", switchChars.c_str(), 1);
            else
                unsetenv("SWITCHCHAR");
        }
        if (move & 1) index = (move >> 2) % (nullEnd + 1);

        const int before = index;
        const int result = getopt(index, argv.get(), table.get());
        check(index >= before && index <= before + 2 && index <= nullEnd);
        check(fromWords(getoptArg, words));
        check(isSwitch('\0') == 0);
        if (result == -1) {
            if (call >= moves.size()) break;
            continue;
        }
        check(result >= firstId && result < firstId + static_cast<int>(names.size()));
        const size_t chosen = static_cast<size_t>(result - firstId);
        if (table[chosen].argMode == 0) check(getoptArg.length() == 0);
        // The option word begins the chosen name; a later name that begins
        // with the whole chosen name would have matched as well and won.
        const std::string chosenName = upper(table[chosen].name);
        for (size_t later = chosen + 1; later < names.size(); ++later)
            check(upper(table[later].name).compare(0, chosenName.size(), chosenName) != 0);
    }

    // End the parse, so that no position is kept into this input's words.
    char* none[] = {nullptr};
    index = 0;
    getopt(index, none, table.get());
    unsetenv("SWITCHCHAR");
    return 0;
}
