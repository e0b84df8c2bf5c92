// SPDX-License-Identifier: MIT
// The count of failed ways back, shared by both backends' ways back.
#include "platform/curdir.h"

namespace tessel {

namespace tessel_platform {

unsigned long failedReturns = 0;

}  // namespace tessel_platform

}  // namespace tessel
