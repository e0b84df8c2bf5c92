// SPDX-License-Identifier: MIT
// RegExp as a value: construction, copies, assignment, matching, and
// CString::operator==(RegExp&).
#include "tessel/regexp.h"

#include <cstring>
#include <new>

#include "regexp/access.h"
#include "regexp/facts.h"
#include "regexp/matcher.h"
#include "regexp/opcodes.h"
#include "tessel/cstring.h"

namespace tessel {

using namespace detail;

namespace {

// The constructor's scratch buffer; a program holds at most size - 1 bytes.
const int scratchSize = 2000;

// An object's program lives in a block that starts with a ProgramHeader,
// whose facts are found once when the program is made, so that no match
// walks the program for them again; the object's program pointer points
// just past the header.

// A block holding the n bytes of program and their header; returns the
// program's place in it.
char* makeProgram(const char* program, size_t n) {
    char* block = new char[headerBytes + n];
    new (block) ProgramHeader{factsOf(program), nullptr, nullptr};
    std::memcpy(block + headerBytes, program, n);
    return block + headerBytes;
}

void freeProgram(char* program) {
    if (program) delete[] (program - headerBytes);
}

// The facts stored before the object's own program; null for any other
// program (a caller's own buffer), whose facts are found afresh.
const ProgramFacts* storedFacts(const char* prog, const char* own) {
    if (!own || prog != own) return nullptr;
    return &headerOf(own)->facts;
}

// A fresh copy of a whole program (it may hold zero bytes), or null.
char* duplicate(const char* program) {
    if (!program) return nullptr;
    return makeProgram(program, static_cast<size_t>(programLength(program)));
}

}  // namespace

namespace detail {

// The object keeps no length beside its program: the length is found by
// walking the elements up to RE_END.
int programLength(const char* program) {
    int at = 0;
    for (;;) {
        const int operands = operandBytes(static_cast<unsigned char>(program[at]));
        ++at;
        if (operands < 0) return at;  // RE_END
        at += operands;
    }
}

bool programsEqual(const char* a, const char* b) {
    const int n = programLength(a);
    return n == programLength(b) && std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

bool comparedOnce(const ProgramHeader* h, const char* program, const char* reference) {
    if (h->equalTo == reference) return true;
    if (h->differsFrom == reference) return false;
    const bool equal = programsEqual(program, reference);
    (equal ? h->equalTo : h->differsFrom) = reference;
    return equal;
}

}  // namespace detail

int RegExp::re_error = 0;

RegExp::RegExp()
    : program(nullptr), anchored(0), ignoreCase(0), matchStart(nullptr), matchEnd(nullptr) {}

RegExp::RegExp(const char* pattern, int ignore)
    : program(nullptr), anchored(0), ignoreCase(ignore), matchStart(nullptr), matchEnd(nullptr) {
    CString text(pattern);
    if (ignoreCase) text = upperCase(text);
    // A zero first byte: an empty pattern always fails with 41 here.
    char scratch[scratchSize] = {};
    const char* const end = compile(text, scratch, scratch + scratchSize - 1, '\0');
    if (!end) return;
    program = makeProgram(scratch, static_cast<size_t>(end - scratch));
}

RegExp::RegExp(const RegExp& other)
    : program(duplicate(other.program)),
      anchored(other.anchored),
      ignoreCase(other.ignoreCase),
      matchStart(nullptr),
      matchEnd(nullptr) {}

RegExp::~RegExp() {
    freeProgram(program);
}

RegExp& RegExp::operator=(const RegExp& other) {
    if (this == &other) return *this;
    char* copy = duplicate(other.program);
    freeProgram(program);
    program = copy;
    anchored = other.anchored;
    ignoreCase = other.ignoreCase;
    return *this;
}

RegExp& RegExp::operator=(const char* pattern) {
    const RegExp compiled(pattern, 0);
    return *this = compiled;
}

// The caller's text is matched in place, folded while it is read when the
// object ignores case (upper-casing keeps positions, so none needs moving
// back from a copy). A failed anchored search leaves matchStart at the
// caller's text, the start it tried.
int RegExp::match(const char* text) {
    if (!program || !text) return 0;
    return find(text, program, ignoreCase != 0);
}

int RegExp::step(const char* subject, const char* prog) {
    return find(subject, prog, false);
}

int RegExp::find(const char* subject, const char* prog, bool fold) {
    MatchSpan span{matchStart, matchEnd};
    const ProgramFacts* facts = storedFacts(prog, program);
    const int found = search(subject, prog, facts, anchored != 0, fold, span);
    if (found || anchored) matchStart = span.start;
    if (found) matchEnd = span.end;
    return found;
}

int RegExp::advance(const char* position, const char* prog) {
    MatchSpan span{matchStart, matchEnd};
    const ProgramFacts* facts = storedFacts(prog, program);
    const int found = advanceAt(position, prog, facts, false, span);
    if (found) matchEnd = span.end;
    return found;
}

int RegExp::operator==(const char* text) {
    return match(text);
}

int RegExp::operator!=(const char* text) {
    return match(text) ? 0 : 1;
}

int RegExp::MatchLen() const {
    return matchStart && matchEnd ? static_cast<int>(matchEnd - matchStart) : 0;
}

int CString::operator==(RegExp& r) const {
    return r.match(text);
}

}  // namespace tessel
