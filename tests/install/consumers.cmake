# SPDX-License-Identifier: MIT
# Helpers of the install and package tests: run(command...) and
# check_consumers(prefix work_dir), which builds the consumer program against
# the tree installed at prefix, once through find_package(tessel) and once
# through pkg-config, and runs both. Reads CONSUMER_DIR, CXX, CXX_FLAGS and
# GENERATOR; for a cross build also TOOLCHAIN (the toolchain file), EMULATOR
# (what runs its programs), EXE_SUFFIX and LINK_FLAGS.

# run(command...): runs the command; any status but 0 fails the test. The
# output is left in last_output.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
    endif()
    # Programs run under Wine write Windows line ends.
    string(REPLACE "\r\n" "\n" out "${out}")
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

# start(program): runs a consumer, through the emulator for a cross build; a
# Windows program finds the library's DLLs beside itself.
function(start prefix program)
    get_filename_component(dir "${program}" DIRECTORY)
    file(GLOB dlls ${prefix}/bin/*.dll)
    if(dlls)
        file(COPY ${dlls} DESTINATION ${dir})
    endif()
    run(${EMULATOR} ${program})
    set(last_output "${last_output}" PARENT_SCOPE)
endfunction()

# expect_output(what expected): last_output must be expected.
macro(expect_output what expected)
    if(NOT last_output STREQUAL "${expected}")
        message(FATAL_ERROR "unexpected output from ${what}: '${last_output}'")
    endif()
endmacro()

function(check_consumers prefix work_dir)
    # The consumers are built with the build's own compiler, or its
    # toolchain file for a cross build.
    if(TOOLCHAIN)
        # The toolchain confines package searches to the target's root:
        # name the installed package's folder itself.
        file(GLOB_RECURSE config_file ${prefix}/tesselConfig.cmake)
        get_filename_component(config_dir "${config_file}" DIRECTORY)
        set(compiler_choice -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dtessel_DIR=${config_dir})
    else()
        set(compiler_choice -DCMAKE_CXX_COMPILER=${CXX})
    endif()

    # find_package(tessel)
    run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${work_dir}/cmake-build -G ${GENERATOR}
        -DCMAKE_PREFIX_PATH=${prefix} ${compiler_choice} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
    run(${CMAKE_COMMAND} --build ${work_dir}/cmake-build)
    start(${prefix} ${work_dir}/cmake-build/consumer${EXE_SUFFIX})
    expect_output("the CMake consumer" "tessel consumer: ABCD\n")

    # pkg-config --cflags --libs tessel; the flags carry the library's
    # run-time path, so the program starts without LD_LIBRARY_PATH.
    file(GLOB_RECURSE pc_file ${prefix}/tessel.pc)
    get_filename_component(pc_dir "${pc_file}" DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    run(pkg-config --cflags --libs tessel)
    string(STRIP "${last_output}" pc_flags)
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    if(TOOLCHAIN AND LINK_FLAGS MATCHES "-static")
        # The Windows cross build links its runtime statically (-static),
        # which would make the linker look for a static tessel: take its
        # import library.
        set(pc_flags -Wl,-Bdynamic ${pc_flags} -Wl,-Bstatic)
    endif()
    separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS} ${LINK_FLAGS}")
    set(pc_consumer ${work_dir}/pc/pc-consumer${EXE_SUFFIX})
    file(MAKE_DIRECTORY ${work_dir}/pc)
    run(${CXX} -std=c++17 ${extra} ${CONSUMER_DIR}/main.cpp ${pc_flags} -o ${pc_consumer})
    unset(ENV{LD_LIBRARY_PATH})
    start(${prefix} ${pc_consumer})
    expect_output("the pkg-config consumer" "tessel consumer: ABCD\n")
endfunction()
