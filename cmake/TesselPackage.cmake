# Packages: cpack makes a .tar.gz, and on Linux a .deb, of everything the
# install step puts in place: the library, the headers, the CMake package,
# tessel.pc and the example programs. Included last, once every install
# rule is known.
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tessel")
set(CPACK_PACKAGE_CONTACT "tessel maintainers <tessel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "C++17 utility class library: strings, regular expressions, dates, files, options")
set(CPACK_PACKAGE_DESCRIPTION
    "One shared library with a string class, a backtracking regular-expression engine, \
dates and times, drive-letter path helpers, directory listings and a tree walker, an \
option parser and diagnostics; with its headers, CMake package, pkg-config file and \
the example programs tfind, tdate and tlist.")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR TGZ DEB)
else()
    set(CPACK_GENERATOR TGZ)
endif()

# Debian: the standard file name (tessel_0.2.0_amd64.deb), dependencies
# worked out by dpkg-shlibdeps, installed under /usr.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/tessel")

include(CPack)
