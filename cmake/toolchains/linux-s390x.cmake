# SPDX-License-Identifier: MIT
# Cross-compiles tessel for 64-bit big-endian IBM Z Linux (s390x, unsigned
# char) with Debian's g++-s390x-linux-gnu; programs run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TESSEL_CROSS_TRIPLE s390x-linux-gnu)
set(TESSEL_CROSS_LOADER ld64.so.1)
set(TESSEL_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
