// SPDX-License-Identifier: MIT
// RegExp: a regular expression compiled into a compact byte program and
// matched with backtracking.
//
// Syntax (editor style; characters are bytes, 128 and above are ordinary):
//   ^ or ~ first     the match starts at the start of the subject
//   .                any one character
//   $ last           the end of the subject
//   [set] [^set]     one character in / not in the set (a-z ranges; ] first
//                    is a member; ^ or ~ first negates)
//   x*               zero or more of the one-character element or \N before
//   \{m\} \{m,\} \{m,n\}  m, at least m (at most m + 20000), m to n of it
//   \( \)            a group (at most 9); \1 to \9 its text once more
//   \n               a newline; \c any other character c taken literally
// An unescaped newline or the end character ends the pattern. Matching finds
// the leftmost start; every closure first takes as much as it can and backs
// off.
//
// Cost, for a subject of n bytes and a program of e elements (every route
// gives the plain backtracking result, positions included):
// - Without back-references, a program whose plain worst case (the product
//   of what its closures can back off over, times n starts when
//   unanchored) stays within 256 steps a byte is backtracked plainly. Any
//   other tries each pair of (element after a closure, subject position) at
//   most once, remembering each closure's measured run and the stretch of
//   positions known to fail, so that no run is scanned again for the same
//   closure: O(e x n) steps, with a bitmap of closures x (n + 1) bits
//   (allocated only beyond 4096 bits). A plain attempt limited to 8 steps a
//   byte comes first, except when the match must span the whole subject
//   (^...$, so every wildcard): closures then back off shortest run first,
//   which the order cannot show.
// - Beyond a bitmap of 4 Mi bits (closures x (n + 1) > 4 194 304: 420
//   closures on 10 000 bytes, or 42 on 100 000), a lockstep matcher
//   advances every backtracking path together, a byte at a time, in the
//   backtracker's order: at most e + m paths a byte, in memory that does
//   not grow with n, where m sums what the counted closures allow (a
//   count's maximum; an open count's minimum plus, at most, the longest
//   run of its element in the subject). Paths of one count that stand
//   together move as one, so a byte costs a step per element in practice.
// - With back-references the outcome depends on the groups, so matching is
//   plain backtracking: several closures over the same characters cost the
//   product of their run lengths (times n start positions when unanchored).
#ifndef TESSEL_REGEXP_H
#define TESSEL_REGEXP_H

#include "tessel/export.h"

namespace tessel {

namespace detail {
struct RegExpAccess;
}

// RegExp: owns one compiled program (or none, when default-built or when its
// compile failed: it then matches nothing), knows whether the expression is
// anchored and whether it ignores case, and records where its last successful
// match lies in the caller's text. Copies duplicate the whole program.
class TESSEL_API RegExp {
  public:
    // RegExp(): no program; matches nothing.
    RegExp();
    // RegExp(pattern, ignoreCase): compiles pattern. When ignoreCase is
    // nonzero the pattern (escapes included: \n becomes \N, a plain N) and
    // every subject are upper-cased (a-z only) before use. On failure the
    // object has no program and re_error holds the code; a null or empty
    // pattern fails with 41.
    RegExp(const char* pattern, int ignoreCase);
    // RegExp(other): other's flags and a duplicate of its program; positions
    // start null.
    RegExp(const RegExp& other);
    virtual ~RegExp();

    // operator=(other): takes other's flags and a duplicate of its program
    // (or none); the match positions keep their values. Self-assignment
    // leaves the object unchanged.
    RegExp& operator=(const RegExp& other);
    // operator=(pattern): becomes RegExp(pattern, 0), so case-sensitive.
    RegExp& operator=(const char* pattern);

    // match(text): 1 when the expression matches somewhere in text, else 0.
    // On 1 the positions point into text itself (never into a copy). A null
    // text, or an object without a program, gives 0 and touches nothing.
    int match(const char* text);
    // operator==(text): match(text). operator!=(text): its negation.
    int operator==(const char* text);
    int operator!=(const char* text);

    // FirstMatchingChar(): start of the last successful match, in the text
    // the caller passed (null before any match). The caller owns that text.
    const char* FirstMatchingChar() const { return matchStart; }
    // LastMatchingChar(): the position just after the last matched character.
    const char* LastMatchingChar() const { return matchEnd; }
    // MatchLen(): length of the last match; 0 when a position is null.
    int MatchLen() const;

    // compile(pattern, buffer, end, endChar): writes the program of pattern
    // into buffer, never past the byte at end (the buffer must reach one byte
    // beyond end), and sets anchored. Returns the position after the RE_END
    // byte, or null with the code in re_error. The pattern ends at its first
    // unescaped endChar (taken as its low 8 bits) or newline, and always at
    // a NUL. An empty (or null) pattern returns buffer unchanged when buffer's first
    // byte is not 0 (the program there stays in force), else fails with 41.
    // Choices for patterns without a defined meaning: a pattern that ends
    // right after a lone backslash fails with 36; a count after \(, \), a
    // back-reference or another count fails with 16.
    char* compile(const char* pattern, char* buffer, char* end, int endChar);
    // step(subject, program): 1 when program matches somewhere in subject;
    // sets matchStart and matchEnd. An anchored search tries only the
    // subject's start and sets matchStart there even when it fails. Bounded
    // as the header says; the program is read afresh at every call. In a
    // caller's own program, a group mark or reference numbering a group 9 or
    // above, or a byte that no compile writes, ends every path that reaches
    // it (nothing outside the group tables is read or written).
    int step(const char* subject, const char* program);
    // advance(position, program): 1 when program matches text beginning
    // exactly at position; sets matchEnd only. Each call starts with no group
    // recorded: a back-reference to a group not closed earlier in the same
    // attempt matches nothing (and under * takes zero occurrences).
    int advance(const char* position, const char* program);

    // re_error: code of the most recent failed compile; never reset.
    static int re_error;

  private:
    // The library's date and time readers recognise the forms of their own
    // static expressions without a search, and record what one would.
    friend struct detail::RegExpAccess;

    char* program;           // owned; first opcode through RE_END, or null
    int anchored;            // 1 when the pattern began with ^ or ~
    int ignoreCase;          // nonzero: pattern and subjects upper-cased
    const char* matchStart;  // start of the last match, in the caller's text
    const char* matchEnd;    // just after the last match

    // Searches subject with prog, folding case when fold is set, and
    // records the positions as step does.
    TESSEL_LOCAL int find(const char* subject, const char* prog, bool fold);
};

}  // namespace tessel

// The same names in the global namespace, as earlier releases declared
// them, unless TESSEL_NO_GLOBAL_NAMES is defined.
#ifndef TESSEL_NO_GLOBAL_NAMES
using tessel::RegExp;
#endif

#endif  // TESSEL_REGEXP_H
