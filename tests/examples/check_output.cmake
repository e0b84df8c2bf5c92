# SPDX-License-Identifier: MIT
# Script run by the guide example tests: runs PROGRAM in WORK_DIR and
# compares its standard output with EXPECTED, line endings aside; the exit
# status must be 0.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE actual ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with status ${status}\n${actual}${errors}")
endif()
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" actual "${actual}")
string(REPLACE "\r\n" "\n" expected "${expected}")
if(NOT actual STREQUAL expected)
    file(WRITE ${WORK_DIR}/actual.txt "${actual}")
    message(FATAL_ERROR "output of ${PROGRAM} differs from ${EXPECTED}; "
        "it is in ${WORK_DIR}/actual.txt:\n${actual}")
endif()
