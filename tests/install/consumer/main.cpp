// SPDX-License-Identifier: MIT
// A program outside the source tree that uses the installed library.
#include <cstdio>
#include <cstring>

#include <tessel/tessel.h>

int main() {
    CString text = upperCase(CString("ab") + "cd");
    std::printf("tessel consumer: %s\n", static_cast<const char*>(text));
    // The headers it was built with and the library it runs with agree.
    if (std::strcmp(tessel::libraryVersion(), TESSEL_VERSION_STRING) != 0) {
        std::printf("version mismatch: headers %s, library %s\n", TESSEL_VERSION_STRING,
                    tessel::libraryVersion());
        return 1;
    }
    return text == "ABCD" ? 0 : 1;
}
