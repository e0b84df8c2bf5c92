# SPDX-License-Identifier: MIT
# The API reference: the docs target runs Doxygen over the public headers
# when Doxygen (and awk, for the header filter) can be found. Any warning
# fails it.
find_package(Doxygen QUIET)
find_program(TESSEL_AWK NAMES awk mawk gawk)
if(DOXYGEN_FOUND AND TESSEL_AWK)
    set(TESSEL_REFERENCE_DIR ${PROJECT_BINARY_DIR}/reference)
    set(AWK ${TESSEL_AWK})
    set(TESSEL_DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)
    configure_file(${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in
        ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
    add_custom_target(docs
        COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
        COMMENT "API reference in ${TESSEL_REFERENCE_DIR}/html/index.html"
        VERBATIM)
elseif(NOT DOXYGEN_FOUND)
    message(STATUS "tessel: the docs target (API reference) is left out: Doxygen was not found")
else()
    message(STATUS "tessel: the docs target (API reference) is left out: awk was not found")
endif()
