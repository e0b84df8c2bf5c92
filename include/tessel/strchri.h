// SPDX-License-Identifier: MIT
// strchri: case-insensitive strchr.
#ifndef TESSEL_STRCHRI_H
#define TESSEL_STRCHRI_H

#include "tessel/export.h"

namespace tessel {

// strchri(s, c): the first character of s equal to c when case is ignored;
// the terminating NUL of s when c is 0; null when there is none. The result
// points into s. Bytes above 127 match only themselves.
TESSEL_API char* strchri(const char* s, int c);

}  // namespace tessel

// The same names in the global namespace, as earlier releases declared
// them, unless TESSEL_NO_GLOBAL_NAMES is defined.
#ifndef TESSEL_NO_GLOBAL_NAMES
using tessel::strchri;
#endif

#endif  // TESSEL_STRCHRI_H
