// RegExp as a value: construction, copies, assignment, matching, and
// CString::operator==(RegExp&).
#include "tessel/regexp.h"

#include <cstring>

#include "regexp/matcher.h"
#include "regexp/opcodes.h"
#include "tessel/cstring.h"

using namespace tessel_detail;

namespace {

// The constructor's scratch buffer; a program holds at most size - 1 bytes.
const int scratchSize = 2000;

// A fresh copy of a whole program (it may hold zero bytes), or null.
char* duplicate(const char* program) {
    if (!program) return nullptr;
    const int n = programLength(program);
    char* copy = new char[n];
    std::memcpy(copy, program, static_cast<size_t>(n));
    return copy;
}

}  // namespace

namespace tessel_detail {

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

}  // namespace tessel_detail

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
    const size_t n = static_cast<size_t>(end - scratch);
    program = new char[n];
    std::memcpy(program, scratch, n);
}

RegExp::RegExp(const RegExp& other)
    : program(duplicate(other.program)),
      anchored(other.anchored),
      ignoreCase(other.ignoreCase),
      matchStart(nullptr),
      matchEnd(nullptr) {}

RegExp::~RegExp() {
    delete[] program;
}

RegExp& RegExp::operator=(const RegExp& other) {
    if (this == &other) return *this;
    char* copy = duplicate(other.program);
    delete[] program;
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
    MatchSpan span{matchStart, matchEnd};
    const int found = search(text, program, anchored != 0, ignoreCase != 0, span);
    if (found || anchored) matchStart = span.start;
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
