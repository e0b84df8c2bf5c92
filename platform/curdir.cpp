// SPDX-License-Identifier: MIT
// The count of failed ways back, shared by both backends' ways back.
#include "platform/curdir.h"

namespace tessel {

namespace platform {

unsigned long failedReturns = 0;

}  // namespace platform

}  // namespace tessel
