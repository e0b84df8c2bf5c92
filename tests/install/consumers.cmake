# Helpers of the install and package tests: run(command...) and
# check_consumers(prefix work_dir), which builds the consumer program against
# the tree installed at prefix, once through find_package(tessel) and once
# through pkg-config, and runs both. Reads CONSUMER_DIR, CXX, CXX_FLAGS and
# GENERATOR.

# run(command...): runs the command; any status but 0 fails the test. The
# output is left in last_output.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

# expect_output(what expected): last_output must be expected.
macro(expect_output what expected)
    if(NOT last_output STREQUAL "${expected}")
        message(FATAL_ERROR "unexpected output from ${what}: '${last_output}'")
    endif()
endmacro()

function(check_consumers prefix work_dir)
    # find_package(tessel)
    run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${work_dir}/cmake-build -G ${GENERATOR}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
    run(${CMAKE_COMMAND} --build ${work_dir}/cmake-build)
    run(${work_dir}/cmake-build/consumer)
    expect_output("the CMake consumer" "tessel consumer: ABCD\n")

    # pkg-config --cflags --libs tessel; the flags carry the library's
    # run-time path, so the program starts without LD_LIBRARY_PATH.
    file(GLOB_RECURSE pc_file ${prefix}/tessel.pc)
    get_filename_component(pc_dir "${pc_file}" DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    run(pkg-config --cflags --libs tessel)
    string(STRIP "${last_output}" pc_flags)
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS}")
    run(${CXX} -std=c++17 ${extra} ${CONSUMER_DIR}/main.cpp ${pc_flags} -o ${work_dir}/pc-consumer)
    unset(ENV{LD_LIBRARY_PATH})
    run(${work_dir}/pc-consumer)
    expect_output("the pkg-config consumer" "tessel consumer: ABCD\n")
endfunction()
