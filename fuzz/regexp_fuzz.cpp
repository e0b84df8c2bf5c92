// SPDX-License-Identifier: MIT
// libFuzzer target: compiles arbitrary bytes as a pattern (through the
// object, with and without ignore-case, into tight caller buffers, and as a
// wildcard) and matches the results against arbitrary subjects. Every
// search is also made by the plain backtracker on the subject as the
// library once saw it (upper-cased when ignoring case), and by the
// memoising matcher forced on every program it can run: result and
// positions must agree.
//
// Input: a flags byte, a pattern-length byte, the pattern, then subjects
// separated by NUL bytes. The plain matcher's cost grows with the product of
// the closure runs, so each subject is cut short enough for the pattern's
// count of closures to keep one input fast; the bounded matcher alone also
// gets the whole subject when the program has no back-reference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "regexp/facts.h"
#include "regexp/matcher.h"
#include "tessel/cstring.h"
#include "tessel/dir.h"
#include "tessel/regexp.h"

// The library's internals are reached through its namespace.
using namespace tessel;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Closures and counts that a text can compile to, counted generously.
int closuresIn(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '*' || text[i] == '+' || (text[i] == '{' && i > 0 && text[i - 1] == '\\'))
            ++n;
    return n;
}

// The longest subject for which (length + 1) to the power closures + 1 stays
// within a budget of steps.
size_t subjectLimit(int closures) {
    const double budget = 2e5;
    size_t n = 0;
    for (;;) {
        double cost = 1;
        for (int i = 0; i <= closures; ++i)
            cost *= static_cast<double>(n + 2);
        if (cost > budget || n >= 256) return n;
        ++n;
    }
}

void checkMatch(RegExp& r, const std::string& subject) {
    const char* s = subject.c_str();
    if (!r.match(s)) return;
    const char* first = r.FirstMatchingChar();
    const char* last = r.LastMatchingChar();
    check(first >= s && first <= s + subject.size());
    check(last >= first && last <= s + subject.size());
    check(r.MatchLen() == last - first);
}

// The plain matcher's answer on the subject as the library once saw it,
// beside the object's and the forced routes'; all must agree.
void checkAgainstPlain(RegExp& object, const std::string& text, bool ignore,
                       const std::string& subject) {
    const CString pattern = ignore ? upperCase(text.c_str()) : CString(text.c_str());
    std::vector<char> program(2000, '\0');
    RegExp scratch;
    if (!scratch.compile(pattern, program.data(), program.data() + 1999, '\0')) return;
    const bool anchored = pattern[1] == '^' || pattern[1] == '~';
    const CString seen = ignore ? upperCase(subject.c_str()) : CString(subject.c_str());
    detail::MatchSpan want;
    const char* base = seen;
    const int found = detail::plainStep(base, program.data(), anchored, false, true, want);
    const char* s = subject.c_str();
    check(object.match(s) == found);
    if (found) {
        check(object.FirstMatchingChar() - s == want.start - base);
        check(object.LastMatchingChar() - s == want.end - base);
    }
    for (detail::Route route : {detail::Route::bounded, detail::Route::abandoning,
                                       detail::Route::lockstep}) {
        detail::MatchSpan span;
        const int r = detail::search(s, program.data(), nullptr, anchored, ignore, span, route);
        check(r == found);
        if (found) check(span.start - s == want.start - base && span.end - s == want.end - base);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const unsigned flags = data[0];
    const size_t patternLength = data[1] < size - 2 ? data[1] : size - 2;
    // The pattern as the library sees it: up to its first NUL.
    const std::string pattern(reinterpret_cast<const char*>(data + 2), patternLength);
    const std::string text = pattern.substr(0, std::strlen(pattern.c_str()));

    std::vector<std::string> whole;
    {
        std::string current;
        for (size_t i = 2 + patternLength; i < size; ++i) {
            if (data[i] == 0) {
                whole.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(data[i]);
            }
        }
        whole.push_back(current);
    }
    std::vector<std::string> subjects = whole;
    const size_t limit = subjectLimit(closuresIn(text));
    for (std::string& s : subjects)
        if (s.size() > limit) s.resize(limit);

    // The object, as given and ignoring case, its copy and an assigned twin.
    RegExp plain(text.c_str(), 0);
    RegExp folded(text.c_str(), 1);
    const RegExp copy(plain);
    RegExp assigned("x", 1);
    assigned = plain;
    for (const std::string& s : subjects) {
        checkMatch(plain, s);
        checkMatch(folded, s);
        checkAgainstPlain(plain, text, false, s);
        checkAgainstPlain(folded, text, true, s);
        RegExp twin(copy);
        check(twin.match(s.c_str()) == plain.match(s.c_str()));
        check(assigned.match(s.c_str()) == plain.match(s.c_str()));
    }

    // Without back-references the object's matcher is bounded: whole
    // subjects, however many closures.
    {
        std::vector<char> program(2000, '\0');
        RegExp scratch;
        if (scratch.compile(text.c_str(), program.data(), program.data() + 1999, '\0') &&
            !detail::factsOf(program.data()).backrefs) {
            for (const std::string& s : whole) {
                checkMatch(plain, s);
                checkMatch(folded, s);
            }
        }
    }

    // Compiles into a caller buffer of exactly end position + 1 bytes, so a
    // write past it is caught; the end character is chosen by the flags.
    const size_t lastByte = (flags & 0x80) ? 1999 : (flags & 0x3f);
    const int endChar = (flags & 0x40) ? '/' : '\0';
    std::vector<char> buffer(lastByte + 1, '\0');
    RegExp own;
    char* end = own.compile(text.c_str(), buffer.data(), buffer.data() + lastByte, endChar);
    if (end) {
        check(end > buffer.data() && end <= buffer.data() + lastByte + 1);
        for (const std::string& s : subjects)
            own.step(s.c_str(), buffer.data());
    }

    // The same bytes read as a file wildcard.
    const size_t wildLimit = subjectLimit(closuresIn(text));
    RegExp wild = FileExp2RegExp(CString(text.c_str()));
    for (std::string s : subjects) {
        if (s.size() > wildLimit) s.resize(wildLimit);
        checkMatch(wild, s);
    }
    return 0;
}
