# SPDX-License-Identifier: MIT
# Packages: cpack makes one .tar.gz of everything the install step puts in
# place and, on Linux, three Debian packages split by install component:
#   libtessel0.2   the shared library (named after its SONAME)
#   libtessel-dev  headers, the unversioned link, CMake package, tessel.pc
#   tessel-tools   the programs tfind, tdate and tlist and their manual pages
# Included last, once every install rule is known.
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the tessel authors")
set(CPACK_PACKAGE_CONTACT "${TESSEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "C++17 utility class library: strings, regular expressions, dates, files, options")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The archive stays one file holding every component.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR TGZ DEB)
else()
    set(CPACK_GENERATOR TGZ)
endif()

# Debian: one package per component, standard file names
# (libtessel0.2_0.2.0_amd64.deb), installed under /usr.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${TESSEL_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Run-time dependencies (libc6, libstdc++6) are worked out by dpkg-shlibdeps;
# the library's own package states its symbols' versions for the others.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
# Programs and library are stripped, as Debian ships them.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${TESSEL_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The dynamic linker's cache is renewed by dpkg's ldconfig trigger; the empty
# maintainer scripts stand in for the ones that would call ldconfig directly.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/cmake/package/triggers
    ${PROJECT_SOURCE_DIR}/cmake/package/postinst
    ${PROJECT_SOURCE_DIR}/cmake/package/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "C++17 utility class library - run-time library
tessel is a general-purpose C++17 utility class library: a string value
class, a backtracking regular-expression engine with file-wildcard
conversion, calendar dates and times, drive-letter path helpers, directory
listings and a tree walker, a command-line option parser and diagnostics.

This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${TESSEL_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${TESSEL_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "C++17 utility class library - development files
tessel is a general-purpose C++17 utility class library: a string value
class, a backtracking regular-expression engine with file-wildcard
conversion, calendar dates and times, drive-letter path helpers, directory
listings and a tree walker, a command-line option parser and diagnostics.

This package holds the headers, the link to the shared library, the CMake
package (find_package(tessel)) and the pkg-config file.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${TESSEL_TOOLS_PACKAGE})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "${TESSEL_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "find files by wildcard, read dates, list directories
Three programs built on the tessel C++ library: tfind finds files by a
wildcard path and walks directory trees, tdate reads and prints dates and
times and counts days between them, tlist lists one directory sorted by
name, size or date.")
# dpkg-shlibdeps finds the library of the run-time package in its staging
# folder, beside the tools' own (it runs in the latter), while it works out
# the programs' dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../runtime/usr/${CMAKE_INSTALL_LIBDIR})

include(CPack)
