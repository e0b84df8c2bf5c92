# SPDX-License-Identifier: MIT
# Cross-compiles tessel for 32-bit x86 Linux (i686: 32-bit long and
# pointers) with Debian's g++-i686-linux-gnu. An x86-64 kernel runs the
# programs itself, through the sysroot's loader; no emulator is needed.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TESSEL_CROSS_TRIPLE i686-linux-gnu)
set(TESSEL_CROSS_LOADER ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
