# SPDX-License-Identifier: MIT
# Cross-compiles tessel for 64-bit ARM Linux (aarch64, unsigned char) with
# Debian's g++-aarch64-linux-gnu; programs run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TESSEL_CROSS_TRIPLE aarch64-linux-gnu)
set(TESSEL_CROSS_LOADER ld-linux-aarch64.so.1)
set(TESSEL_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
