// SPDX-License-Identifier: MIT
// Test support: setting and clearing environment variables on every platform.
#ifndef TESSEL_TESTS_SUPPORT_ENV_H
#define TESSEL_TESTS_SUPPORT_ENV_H

#include <string>

namespace tessel_test {

// setEnv(name, value): sets the variable for this process. The Windows
// runtime cannot hold an empty value: there an empty value clears the
// variable (see emptyValuesKept).
void setEnv(const char* name, const char* value);
// unsetEnv(name): removes the variable.
void unsetEnv(const char* name);
// Whether this platform's runtime keeps a variable set to an empty text.
bool emptyValuesKept();

// EnvGuard: sets (or, for a null value, clears) one variable for its
// lifetime and puts the old state back afterwards.
class EnvGuard {
  public:
    EnvGuard(const char* name, const char* value);
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace tessel_test

#endif  // TESSEL_TESTS_SUPPORT_ENV_H
