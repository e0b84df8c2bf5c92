// SPDX-License-Identifier: MIT
// The Windows headers as the Windows backend includes them: the lean set,
// without the min and max macros.
#ifndef TESSEL_PLATFORM_WIN32_H
#define TESSEL_PLATFORM_WIN32_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tessel {


}  // namespace tessel

#endif  // TESSEL_PLATFORM_WIN32_H
