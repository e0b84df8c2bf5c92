# SPDX-License-Identifier: MIT
# Script run by the install.subproject test: a parent project builds tessel
# from its sources, once with add_subdirectory and once with FetchContent,
# while GoogleTest, Google Benchmark and Doxygen cannot be found, and runs a
# consumer linked to tessel::tessel. Then a top-level configure without
# Doxygen must say that the docs target is left out.
include(${CMAKE_CURRENT_LIST_DIR}/consumers.cmake)

set(unfindable
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Doxygen=ON)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(use add_subdirectory FetchContent)
    set(build ${WORK_DIR}/${use})
    run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        -DTESSEL_USE=${use} -DTESSEL_SOURCE_DIR=${SOURCE_DIR} ${unfindable})
    run(${CMAKE_COMMAND} --build ${build} --target consumer)
    run(${build}/consumer)
    expect_output("the ${use} consumer" "tessel consumer: ABCD\n")
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/top-level -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_DISABLE_FIND_PACKAGE_Doxygen=ON)
if(NOT last_output MATCHES "tessel: the docs target \\(API reference\\) is left out: Doxygen was not found")
    message(FATAL_ERROR "no word on the docs target without Doxygen:\n${last_output}")
endif()
