# SPDX-License-Identifier: MIT
# Installation: the shared library, the headers, a CMake package, tessel.pc
# and, for each package, its copyright and changelog. Every rule names the
# component it belongs to, so that the packages split the way Debian splits
# a library: run-time (the shared library), development (headers, the
# unversioned link, the CMake package, tessel.pc) and tools (the example
# programs and their manual pages, installed by examples/).
include(CMakePackageConfigHelpers)

install(TARGETS tessel EXPORT tesselTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tessel
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(FILES ${TESSEL_GENERATED_INCLUDE_DIR}/tessel/libversion.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessel COMPONENT development)

set(TESSEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tessel)
install(EXPORT tesselTargets NAMESPACE tessel:: DESTINATION ${TESSEL_CMAKE_DIR}
    COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tesselConfig.cmake.in
    ${PROJECT_BINARY_DIR}/tesselConfig.cmake
    INSTALL_DESTINATION ${TESSEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tesselConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tesselConfig.cmake
              ${PROJECT_BINARY_DIR}/tesselConfigVersion.cmake
    DESTINATION ${TESSEL_CMAKE_DIR} COMPONENT development)

# Programs linked through pkg-config find the library where it was installed
# without LD_LIBRARY_PATH: the flags carry its run-time path.
if(NOT WIN32)
    set(TESSEL_PC_RPATH " -Wl,-rpath,\${libdir}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessel.pc.in ${PROJECT_BINARY_DIR}/tessel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tessel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT development)

# The package names: the run-time package is named after the SONAME
# (libtessel.so.0.2 -> libtessel0.2), so that two incompatible versions can
# be installed side by side.
set(TESSEL_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(TESSEL_RUNTIME_PACKAGE libtessel${TESSEL_SOVERSION})
set(TESSEL_DEVELOPMENT_PACKAGE libtessel-dev)
set(TESSEL_TOOLS_PACKAGE tessel-tools)
# The maintainer named in the Debian packages and their changelog: the
# packager's DEBFULLNAME and DEBEMAIL when set (Debian's own convention), else
# the author of the source tree's last commit; never an invented address.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 "--format=%an <%ae>"
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(NOT maintainer)
    set(maintainer "the tessel authors")
endif()
set(TESSEL_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING
    "Maintainer named in the Debian packages and their changelog (Name <address>)")

# Each package's documents: the copyright in Debian's machine-readable form
# and the changelog, compressed without a time stamp so that the bytes do not
# depend on the day of the build.
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/changelog.in
    ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
find_program(TESSEL_GZIP gzip)
if(TESSEL_GZIP)
    execute_process(COMMAND ${TESSEL_GZIP} -9nf ${PROJECT_BINARY_DIR}/package/changelog)
    set(TESSEL_CHANGELOG ${PROJECT_BINARY_DIR}/package/changelog.gz)
else()
    set(TESSEL_CHANGELOG ${PROJECT_BINARY_DIR}/package/changelog)
endif()
set(TESSEL_COMPONENTS runtime development)
if(TESSEL_BUILD_EXAMPLES)
    list(APPEND TESSEL_COMPONENTS tools)
endif()
foreach(component ${TESSEL_COMPONENTS})
    string(TOUPPER ${component} upper)
    set(package ${TESSEL_${upper}_PACKAGE})
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/copyright ${TESSEL_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
