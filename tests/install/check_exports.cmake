# Script run by the install.exports test: the shared library's dynamic
# symbol table holds the public API only, no internals and no standard
# library instantiations.
if(OBJDUMP)
    # A DLL: its export table, demangled.
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} COMMAND c++filt
        RESULT_VARIABLE rc OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
    string(FIND "${symbols}" "[Ordinal/Name Pointer] Table" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "no export table in ${LIBRARY}")
    endif()
    string(SUBSTRING "${symbols}" ${start} -1 symbols)
else()
    execute_process(COMMAND nm -DC --defined-only ${LIBRARY}
        RESULT_VARIABLE rc OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
endif()
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "listing the exported symbols failed: ${err}")
endif()
string(REGEX MATCHALL "[^\n]*(std::|tessel_detail|anonymous namespace|tessel_platform)[^\n]*" leaks "${symbols}")
if(leaks)
    string(REPLACE ";" "\n" leaks "${leaks}")
    message(FATAL_ERROR "internal symbols exported:\n${leaks}")
endif()
if(NOT symbols MATCHES "CString::CString")
    message(FATAL_ERROR "the public API is missing from the export list:\n${symbols}")
endif()
