// SPDX-License-Identifier: MIT
// Internal: whether an entry name matches a wildcard, decided directly for
// the common forms and by the wildcard's expression otherwise.
#ifndef TESSEL_FILES_NAMETEST_H
#define TESSEL_FILES_NAMETEST_H

#include <cstddef>

#include "tessel/cstring.h"
#include "tessel/regexp.h"

namespace tessel {

namespace detail {

// NameTest: the answer of FileExp2RegExp(wildcard) == name. The wildcards
// "*" and "*TAIL", where TAIL holds only ASCII letters, digits and . _ - ~
// (as "*.h"), are tested directly: the name holds no \ / or :, and for
// "*TAIL" ends with TAIL, ASCII letters compared without case, as the
// expression's ignore-case matching folds them. Any other wildcard runs the
// expression, whose match positions then move as they would. A test made
// from an expression alone always runs it.
class NameTest {
  public:
    NameTest(const CString& wildcard, RegExp& re);
    explicit NameTest(RegExp& re);
    bool operator()(const char* name) const;
    // direct(): whether the answer is found without the expression, so that
    // the test reads nothing but its own fields and may run on any thread.
    bool direct() const { return kind != expression; }

  private:
    enum Kind { anyName, withTail, expression };
    static constexpr size_t tailCapacity = 32;
    RegExp* re;
    Kind kind;
    size_t tailLength;
    unsigned char tail[tailCapacity];  // upper-cased
};

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_FILES_NAMETEST_H
