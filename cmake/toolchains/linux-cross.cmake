# SPDX-License-Identifier: MIT
# Shared part of the Linux cross toolchains: Debian's cross compilers for
# TESSEL_CROSS_TRIPLE, their sysroot under /usr/<triple>, and programs run
# through the target's own dynamic loader.
#
# The including toolchain file sets TESSEL_CROSS_TRIPLE, TESSEL_CROSS_LOADER
# (the loader's name in the sysroot's lib folder) and, when the host cannot
# run the target's code, TESSEL_CROSS_QEMU (the qemu-user program).
#
# The loader is started directly with --library-path instead of pointing
# qemu at the sysroot (QEMU_LD_PREFIX or -L): that remaps every absolute
# path, the root included, into the sysroot, so a program would list the
# sysroot's folders for "/". Started this way, only the C and C++ runtimes
# come from the sysroot; the library itself is found through the programs'
# own run path, as it is natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TESSEL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TESSEL_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${TESSEL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(_tessel_sysroot_lib /usr/${TESSEL_CROSS_TRIPLE}/lib)
set(_tessel_loader ${_tessel_sysroot_lib}/${TESSEL_CROSS_LOADER} --library-path ${_tessel_sysroot_lib})
if(TESSEL_CROSS_QEMU)
    find_program(TESSEL_QEMU ${TESSEL_CROSS_QEMU})
    if(TESSEL_QEMU)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSEL_QEMU} ${_tessel_loader})
    endif()
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${_tessel_loader})
endif()
