// SPDX-License-Identifier: MIT
// Test support: environment variables through the runtime of each platform.
#include "env.h"

#include <stdlib.h>

namespace tessel_test {

void setEnv(const char* name, const char* value) {
#ifdef _WIN32
    // _putenv_s with an empty value removes the variable, which is why unsetEnv calls it that way
    // and emptyValuesKept is false here.
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

void unsetEnv(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

bool emptyValuesKept() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

EnvGuard::EnvGuard(const char* name, const char* value) : name_(name) {
    // getenv's text may change with later updates to the environment, so it is copied into old_
    // before setEnv or unsetEnv runs.
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr)
        setEnv(name, value);
    else
        unsetEnv(name);
}

EnvGuard::~EnvGuard() {
    if (had_)
        setEnv(name_.c_str(), old_.c_str());
    else
        unsetEnv(name_.c_str());
}

}  // namespace tessel_test
