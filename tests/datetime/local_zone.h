// SPDX-License-Identifier: MIT
// LocalZone: sets the TZ environment variable for the life of a test, so
// that the local calendar and clock are known, and restores it afterwards.
#ifndef TESSEL_TESTS_DATETIME_LOCAL_ZONE_H
#define TESSEL_TESTS_DATETIME_LOCAL_ZONE_H

#include <stdlib.h>
#include <time.h>

#include <string>

#include "support/env.h"

class LocalZone {
  public:
    explicit LocalZone(const char* zone) {
        const char* old = getenv("TZ");
        hadZone = old != nullptr;
        if (hadZone) oldZone = old;
        tessel_test::setEnv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (hadZone) {
            tessel_test::setEnv("TZ", oldZone.c_str());
        } else {
            tessel_test::unsetEnv("TZ");
        }
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

  private:
    bool hadZone;
    std::string oldZone;
};

#endif  // TESSEL_TESTS_DATETIME_LOCAL_ZONE_H
