# SPDX-License-Identifier: MIT
# Script run by the install.package test: cpack makes three Debian packages
# and one .tar.gz. The run-time package holds the library, the development
# package the headers, the link, the CMake package and tessel.pc, the tools
# package the programs; each carries its copyright and changelog, and lintian
# (when installed) finds no error in any. Unpacked together into a scratch
# root with dpkg -x, they must serve the consumer program and run the
# programs; so must the unpacked .tar.gz.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/consumers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
set(soversion ${VERSION})
string(REGEX REPLACE "^([0-9]+\\.[0-9]+).*" "\\1" soversion "${VERSION}")
set(runtime libtessel${soversion})
file(GLOB runtime_deb ${WORK_DIR}/packages/${runtime}_${VERSION}_*.deb)
file(GLOB dev_deb ${WORK_DIR}/packages/libtessel-dev_${VERSION}_*.deb)
file(GLOB tools_deb ${WORK_DIR}/packages/tessel-tools_${VERSION}_*.deb)
file(GLOB tgz ${WORK_DIR}/packages/tessel-*.tar.gz)
if(NOT runtime_deb OR NOT dev_deb OR NOT tools_deb OR NOT tgz)
    message(FATAL_ERROR "cpack made not all of ${runtime}, libtessel-dev, tessel-tools "
        "and the .tar.gz in ${WORK_DIR}/packages")
endif()

# require(listing what...): every regular expression must match a line of
# the listing; refuse(listing what...): none may.
function(require listing)
    foreach(entry ${ARGN})
        if(NOT listing MATCHES "${entry}")
            message(FATAL_ERROR "the package lacks ${entry}:\n${listing}")
        endif()
    endforeach()
endfunction()
function(refuse listing)
    foreach(entry ${ARGN})
        if(listing MATCHES "${entry}")
            message(FATAL_ERROR "the package should not hold ${entry}:\n${listing}")
        endif()
    endforeach()
endfunction()
set(library "lib/libtessel\\.so\\.[0-9.]+\n")
set(headers "include/tessel/tessel\\.h\n" "include/tessel/dir_array\\.h\n"
    "include/tessel/libversion\\.h\n")
set(namelink "lib/libtessel\\.so -> ")
set(development "lib/cmake/tessel/tesselConfig\\.cmake\n"
    "lib/cmake/tessel/tesselTargets\\.cmake\n" "lib/pkgconfig/tessel\\.pc\n")
set(programs "bin/tfind\n" "bin/tdate\n" "bin/tlist\n")
set(man_pages "")
if(MAN_PAGES)
    set(man_pages "share/man/man1/tfind\\.1\\.gz\n" "share/man/man1/tdate\\.1\\.gz\n"
        "share/man/man1/tlist\\.1\\.gz\n")
endif()

foreach(package runtime dev tools)
    set(deb ${${package}_deb})
    run(dpkg-deb --contents ${deb})
    set(listing "${last_output}")
    run(dpkg-deb --field ${deb} Package)
    string(STRIP "${last_output}" name)
    require("${listing}" " \\./usr/" "usr/share/doc/${name}/copyright\n"
        "usr/share/doc/${name}/changelog\\.gz\n")
    run(dpkg-deb --field ${deb} Package Version Depends Homepage Maintainer)
    require("${last_output}" "Version: ${VERSION}\n" "Maintainer: [^\n]*<[^\n]*@[^\n]*>\n")
    refuse("${last_output}" "example\\.org")
    if(package STREQUAL "runtime")
        require("${listing}" ${library})
        refuse("${listing}" ${headers} ${programs} "lib/libtessel\\.so -> ")
        require("${last_output}" "Package: ${runtime}\n" "Depends: .*libc6")
    elseif(package STREQUAL "dev")
        require("${listing}" ${headers} ${namelink} ${development})
        refuse("${listing}" ${library} ${programs})
        require("${last_output}" "Package: libtessel-dev\n" "Depends: ${runtime} \\(= ${VERSION}\\)")
    else()
        require("${listing}" ${programs} ${man_pages})
        refuse("${listing}" ${library} ${headers})
        require("${last_output}" "Package: tessel-tools\n" "Depends: .*${runtime} \\(= ${VERSION}\\)")
    endif()
endforeach()

# Debian's package checker: no error in any package (warnings are listed).
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --no-tag-display-limit ${runtime_deb} ${dev_deb} ${tools_deb}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "lintian:\n${out}")
    if(out MATCHES "(^|\n)E: ")
        message(FATAL_ERROR "lintian reports errors:\n${out}\n${err}")
    endif()
else()
    message(STATUS "lintian is not installed: the packages are not checked with it")
endif()

# The three packages, unpacked together: the consumer builds against them
# and the programs run.
set(root ${WORK_DIR}/root)
foreach(deb ${runtime_deb} ${dev_deb} ${tools_deb})
    run(dpkg -x ${deb} ${root})
endforeach()
check_consumers(${root}/usr ${WORK_DIR}/deb)
run(${root}/usr/bin/tdate 7-1-1980)
expect_output("tdate from the .deb" "7-1-1980  ->  07-01-1980  Mon 07th Jan 1980\n")
run(${root}/usr/bin/tfind "${root}/usr/include/tessel/tessel.h")
expect_output("tfind from the .deb" "${root}/usr/include/tessel/tessel.h\n")

# The .tar.gz, unpacked the same way.
file(MAKE_DIRECTORY ${WORK_DIR}/tgz)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xzf ${tgz})
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar tzf ${tgz})
require("${last_output}" ${library} "lib/libtessel\\.so\n" ${headers} ${development} ${programs})
file(GLOB top ${WORK_DIR}/tgz/tessel-*)
check_consumers(${top} ${WORK_DIR}/tgz-consumer)
run(${top}/bin/tdate "Jan 7 1980")
expect_output("tdate from the .tar.gz" "Jan 7 1980  ->  07-01-1980  Mon 07th Jan 1980\n")
