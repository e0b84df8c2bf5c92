// SPDX-License-Identifier: MIT
// RegExp::compile: translates a pattern into the byte program, one pass, no
// allocation, never writing past the caller's end position.
#include <cstring>

#include "regexp/opcodes.h"
#include "tessel/regexp.h"

namespace tessel {

using namespace detail;

namespace {

// Reads the pattern byte by byte and never past its terminating NUL: every
// caller checks a byte for NUL before reading the next one.
class Reader {
  public:
    Reader(const char* pattern, int endChar)
        : at(pattern), endByte(static_cast<unsigned char>(endChar & 0xff)) {}

    unsigned next() { return static_cast<unsigned char>(*at++); }
    unsigned peek() const { return static_cast<unsigned char>(*at); }
    // ends(c): c closes the pattern: the end character, a newline, or the
    // NUL that ends the text whatever the end character is.
    bool ends(unsigned c) const { return c == 0 || c == '\n' || c == endByte; }

  private:
    const char* at;
    unsigned endByte;
};

enum Failure {
    errCountTooBig = 11,
    errBadNumber = 16,
    errBadBackref = 25,
    errBadEscape = 36,
    errEmpty = 41,
    errGroupBalance = 42,
    errTooManyGroups = 43,
    errTooManyNumbers = 44,
    errNoCloseBrace = 45,
    errCountOrder = 46,
    errClassBalance = 49,
    errOverflow = 50,
};

void addMember(char* set, unsigned c) {
    set[c >> 3] |= static_cast<char>(setBit(c));
}

// Reads one number of a count: digits up to the first backslash or comma,
// which is returned in stop. Fails on an empty number or any other byte
// (a NUL included, so the pattern's end is never passed), and on a value of
// 255 or more however many digits it has.
int readCountNumber(Reader& in, unsigned first, unsigned& stop, int& failure) {
    unsigned c = first;
    int value = 0;
    bool any = false;
    while (c != '\\' && c != ',') {
        if (c < '0' || c > '9') {
            failure = errBadNumber;
            return -1;
        }
        any = true;
        if (value < 255) value = value * 10 + static_cast<int>(c - '0');
        c = in.next();
    }
    if (!any) {
        failure = errBadNumber;
        return -1;
    }
    if (value >= 255) {
        failure = errCountTooBig;
        return -1;
    }
    stop = c;
    return value;
}

// One compile: the output position and end, and the state that * and \{
// need (the start of the element most recently begun) and that groups need
// (the stack of open groups, the groups opened and those closed). Each
// member returns 0 or a failure code.
class Compiler {
  public:
    Compiler(Reader& in, char* buffer, char* end) : in(in), ep(buffer), end(end) {}

    char* out() const { return ep; }
    // element(c): compiles the element that starts with c (not the end of
    // the pattern).
    int element(unsigned c);
    // finish(): writes RE_END; fails when a group is still open.
    int finish() {
        *ep++ = static_cast<char>(RE_END);
        return openCount != 0 ? errGroupBalance : 0;
    }

  private:
    int bracketClass();
    int escape();
    int count();
    void literal(unsigned c) {
        *ep++ = static_cast<char>(RE_CHAR);
        *ep++ = static_cast<char>(c);
    }

    Reader& in;
    char* ep;
    char* const end;
    char* last = nullptr;
    int openStack[maxGroups] = {};
    int openCount = 0;
    int opened = 0;
    int closed = 0;
};

int Compiler::element(unsigned c) {
    const bool modifies = c == '*' || (c == '\\' && in.peek() == '{');
    if (!modifies) last = ep;
    switch (c) {
        case '.':
            *ep++ = static_cast<char>(RE_ANY);
            return 0;
        case '$':
            if (in.ends(in.peek())) {
                *ep++ = static_cast<char>(RE_END_ANCHOR);
                return 0;
            }
            break;
        case '*': {
            const unsigned char op = last ? static_cast<unsigned char>(*last) : 0;
            if (last && op != RE_GROUP_START && op != RE_GROUP_END) {
                *last = static_cast<char>(op | RE_STAR);
                return 0;
            }
            last = ep;  // a literal *, which begins an element
            break;
        }
        case '[':
            return bracketClass();
        case '\\':
            return escape();
        default:
            break;
    }
    literal(c);
    return 0;
}

// A bracket class: narrow (16 set bytes) until a member of 128 or above
// widens it to 32; negation inverts a wide set, or marks a narrow one
// RE_NEG_CLASS with the bit of NUL set.
int Compiler::bracketClass() {
    if (end - ep <= 17) return errOverflow;
    char* const op = ep;
    char* const set = ep + 1;
    *op = static_cast<char>(RE_CLASS);
    std::memset(set, 0, 16);
    bool wide = false;
    auto widen = [&]() {
        if (end - set <= 32) return false;
        *op = static_cast<char>(RE_WIDE_CLASS);
        std::memset(set + 16, 0, 16);
        wide = true;
        return true;
    };
    bool negated = false;
    unsigned m = in.next();
    if (m == '^' || m == '~') {
        negated = true;
        m = in.next();
    }
    bool havePrevious = false;
    unsigned previous = 0;
    for (;;) {
        if (m == 0 || m == '\n') return errClassBalance;
        if (m >= 128 && !wide && !widen()) return errOverflow;
        if (m == '-' && havePrevious) {
            const unsigned e = in.next();
            if (e == ']') {
                addMember(set, '-');
                break;
            }
            if (e == 0 || e == '\n') return errClassBalance;
            if (e >= 128 && !wide && !widen()) return errOverflow;
            for (unsigned r = previous; r < e; ++r)
                addMember(set, r);
            m = e;
        }
        addMember(set, m);
        previous = m;
        havePrevious = true;
        m = in.next();
        if (m == ']') break;
    }
    if (negated) {
        if (wide) {
            for (int i = 0; i < 32; ++i)
                set[i] = static_cast<char>(~set[i]);
            set[0] = static_cast<char>(set[0] & ~setBit(0));
        } else {
            set[0] = static_cast<char>(set[0] | setBit(0));
            *op = static_cast<char>(RE_NEG_CLASS);
        }
    }
    ep = op + 1 + operandBytes(static_cast<unsigned char>(*op));
    return 0;
}

// After a backslash: groups, counts, back-references, \n and escaped
// characters.
int Compiler::escape() {
    const unsigned d = in.next();
    // A lone backslash at the very end is rejected like one before a
    // newline: there is no character for it to escape.
    if (d == '\n' || d == 0) return errBadEscape;
    if (d == '(') {
        if (opened == maxGroups) return errTooManyGroups;
        openStack[openCount++] = opened;
        *ep++ = static_cast<char>(RE_GROUP_START);
        *ep++ = static_cast<char>(opened++);
        return 0;
    }
    if (d == ')') {
        if (openCount == 0) return errGroupBalance;
        *ep++ = static_cast<char>(RE_GROUP_END);
        *ep++ = static_cast<char>(openStack[--openCount]);
        ++closed;
        return 0;
    }
    if (d == '{') {
        if (last) return count();
        last = ep;
        literal('{');
        return 0;
    }
    if (d >= '1' && d <= '9') {
        const int k = static_cast<int>(d - '1');
        if (k >= closed) return errBadBackref;
        *ep++ = static_cast<char>(RE_BACKREF);
        *ep++ = static_cast<char>(k);
        return 0;
    }
    literal(d == 'n' ? '\n' : d);
    return 0;
}

// \{m\}, \{m,\} or \{m,n\} after the element at last: marks it RE_COUNT and
// appends the minimum and the maximum (255: no upper bound).
int Compiler::count() {
    const unsigned char op = static_cast<unsigned char>(*last);
    // The matcher counts one-character elements only: a count on a group
    // mark, a back-reference or a counted element has no meaning and is
    // rejected.
    if (op == RE_GROUP_START || op == RE_GROUP_END || op == RE_BACKREF ||
        op == (RE_BACKREF | RE_STAR) || (op & RE_COUNT) == RE_COUNT)
        return errBadNumber;
    *last = static_cast<char>(op | RE_COUNT);
    int failure = 0;
    unsigned stop = 0;
    const int low = readCountNumber(in, in.next(), stop, failure);
    if (low < 0) return failure;
    *ep++ = static_cast<char>(low);
    bool comma = false;
    int high = low;
    if (stop == ',') {
        comma = true;
        const unsigned after = in.next();
        if (after == '\\') {
            high = 255;
        } else {
            high = readCountNumber(in, after, stop, failure);
            if (high < 0) return failure;
            if (stop == ',') return errTooManyNumbers;
        }
    }
    if (in.next() != '}') return errNoCloseBrace;
    if (comma && high != 255 && high < low) return errCountOrder;
    *ep++ = static_cast<char>(high);
    return 0;
}

}  // namespace

// Program layout and opcode values are in regexp/opcodes.h; the state of one
// compile lives in a Compiler.
char* RegExp::compile(const char* pattern, char* buffer, char* end, int endChar) {
    Reader in(pattern ? pattern : "", endChar);
    auto fail = [](int code) -> char* {
        re_error = code;
        return nullptr;
    };

    unsigned c = in.peek();
    if (in.ends(c)) {
        if (*buffer == 0) return fail(errEmpty);
        return buffer;
    }
    anchored = 0;
    if (c == '^' || c == '~') {
        anchored = 1;
        in.next();
    }

    Compiler out(in, buffer, end);
    for (;;) {
        if (out.out() >= end) return fail(errOverflow);
        c = in.next();
        const int failure = in.ends(c) ? out.finish() : out.element(c);
        if (failure) return fail(failure);
        if (in.ends(c)) return out.out();
    }
}

}  // namespace tessel
