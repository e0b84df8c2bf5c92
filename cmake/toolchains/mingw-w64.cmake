# SPDX-License-Identifier: MIT
# Cross-compiles tessel for 64-bit Windows with MinGW-w64 (the POSIX-thread
# flavour of the compilers). Both compilers are named: GoogleTest, built from
# source beside the tests, has C parts that would otherwise go to the host's
# compiler. Programs run under Wine when it is installed, so ctest (and test
# discovery) can run the cross-built tests on this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime (libgcc, libstdc++, winpthread) is linked in
# statically, so a program needs no DLL but tessel.dll beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(TESSEL_WINE NAMES wine64 wine)
if(TESSEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSEL_WINE})
endif()
