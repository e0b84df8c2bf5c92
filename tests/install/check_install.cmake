# Script run by the install.consumer test; see CMakeLists.txt beside it.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
    endif()
    # Programs run under Wine write Windows line ends.
    string(REPLACE "\r\n" "\n" out "${out}")
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

# start(program): runs a consumer, through the emulator for a cross build;
# a Windows program finds the library's DLL beside itself.
function(start program)
    get_filename_component(dir "${program}" DIRECTORY)
    file(GLOB dlls ${prefix}/bin/*.dll)
    if(dlls)
        file(COPY ${dlls} DESTINATION ${dir})
    endif()
    run(${EMULATOR} ${program})
    set(last_output "${last_output}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The consumers are built with the build's own compiler, or its toolchain
# file for a cross build.
if(TOOLCHAIN)
    # The toolchain confines package searches to the target's root: name
    # the installed package's folder itself.
    file(GLOB_RECURSE config_file ${prefix}/tesselConfig.cmake)
    get_filename_component(config_dir "${config_file}" DIRECTORY)
    set(compiler_choice -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dtessel_DIR=${config_dir})
else()
    set(compiler_choice -DCMAKE_CXX_COMPILER=${CXX})
endif()

# find_package(tessel)
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake-build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} ${compiler_choice} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-build)
start(${WORK_DIR}/cmake-build/consumer${EXE_SUFFIX})
if(NOT last_output STREQUAL "tessel consumer: ABCD\n")
    message(FATAL_ERROR "unexpected output from the CMake consumer: '${last_output}'")
endif()

# pkg-config --cflags --libs tessel
file(GLOB_RECURSE pc_file ${prefix}/tessel.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(pkg-config --cflags --libs tessel)
string(STRIP "${last_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
if(TOOLCHAIN)
    # The cross build links its runtime statically (-static), which would
    # make the linker look for a static tessel: take its import library.
    set(pc_flags -Wl,-Bdynamic ${pc_flags} -Wl,-Bstatic)
endif()
separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS} ${LINK_FLAGS}")
set(pc_consumer ${WORK_DIR}/pc/pc-consumer${EXE_SUFFIX})
file(MAKE_DIRECTORY ${WORK_DIR}/pc)
run(${CXX} -std=c++17 ${extra} ${CONSUMER_DIR}/main.cpp ${pc_flags} -o ${pc_consumer})
set(ENV{LD_LIBRARY_PATH} "${pc_dir}/..")
start(${pc_consumer})
if(NOT last_output STREQUAL "tessel consumer: ABCD\n")
    message(FATAL_ERROR "unexpected output from the pkg-config consumer: '${last_output}'")
endif()
