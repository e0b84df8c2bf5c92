// SPDX-License-Identifier: MIT
// libraryVersion: the version the library was built as.
#include "tessel/libversion.h"

namespace tessel {

const char* libraryVersion() {
    return TESSEL_VERSION_STRING;
}

}  // namespace tessel
