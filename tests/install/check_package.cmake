# Script run by the install.package test: cpack makes the .deb and the
# .tar.gz; the .deb must hold the library, the headers, the CMake package,
# tessel.pc and the example programs, and state its dependencies. Unpacked
# into a scratch root with dpkg -x, it must serve the consumer program and
# run the examples; so must the unpacked .tar.gz.
include(${CMAKE_CURRENT_LIST_DIR}/consumers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
file(GLOB deb ${WORK_DIR}/packages/tessel_*.deb)
file(GLOB tgz ${WORK_DIR}/packages/tessel-*.tar.gz)
if(NOT deb OR NOT tgz)
    message(FATAL_ERROR "cpack made no .deb or no .tar.gz in ${WORK_DIR}/packages")
endif()

# require(listing what...): every regular expression must match a line of
# the listing.
function(require listing)
    foreach(entry ${ARGN})
        if(NOT listing MATCHES "${entry}")
            message(FATAL_ERROR "the package lacks ${entry}:\n${listing}")
        endif()
    endforeach()
endfunction()
set(contents
    "lib/libtessel\\.so\\.[0-9.]+\n" "include/tessel/tessel\\.h\n" "include/tessel/dir_array\\.h\n"
    "lib/cmake/tessel/tesselConfig\\.cmake\n" "lib/cmake/tessel/tesselTargets\\.cmake\n"
    "lib/pkgconfig/tessel\\.pc\n" "bin/tfind\n" "bin/tdate\n" "bin/tlist\n")

run(dpkg-deb --contents ${deb})
require("${last_output}" ${contents} " \\./usr/")
run(dpkg-deb --field ${deb} Package Version Depends)
require("${last_output}" "Package: tessel\n" "Version: ${VERSION}\n" "Depends: .*libc6")

# The .deb, unpacked: the consumer builds against it and the examples run.
set(root ${WORK_DIR}/root)
run(dpkg -x ${deb} ${root})
check_consumers(${root}/usr ${WORK_DIR}/deb)
run(${root}/usr/bin/tdate 7-1-1980)
expect_output("tdate from the .deb" "7-1-1980  ->  07-01-1980  Mon 07th Jan 1980\n")
run(${root}/usr/bin/tfind -posix "-path:${root}/usr/include/tessel/tessel.h")
expect_output("tfind from the .deb" "${root}/usr/include/tessel/tessel.h\n1 entry\n")

# The .tar.gz, unpacked the same way.
file(MAKE_DIRECTORY ${WORK_DIR}/tgz)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xzf ${tgz})
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar tzf ${tgz})
require("${last_output}" ${contents})
file(GLOB top ${WORK_DIR}/tgz/tessel-*)
check_consumers(${top} ${WORK_DIR}/tgz-consumer)
run(${top}/bin/tdate "Jan 7 1980")
expect_output("tdate from the .tar.gz" "Jan 7 1980  ->  07-01-1980  Mon 07th Jan 1980\n")
