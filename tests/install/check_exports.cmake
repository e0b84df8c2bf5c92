# SPDX-License-Identifier: MIT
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
set(internal "(std::|tessel::detail::|anonymous namespace|tessel::platform::)")
if(OBJDUMP)
    # A DLL exports every member of an exported class, private helpers
    # included, whose parameters may name internal types: only symbols
    # that are themselves internal count ("[ 12] std::...").
    set(internal "\\] ${internal}")
endif()
string(REGEX MATCHALL "[^\n]*${internal}[^\n]*" leaks "${symbols}")
if(leaks)
    string(REPLACE ";" "\n" leaks "${leaks}")
    message(FATAL_ERROR "internal symbols exported:\n${leaks}")
endif()
# Every exported name lives in the library's namespace.
if(OBJDUMP)
    # The table's lines, up to the blank line that ends it.
    string(FIND "${symbols}" "\n\n" end)
    string(SUBSTRING "${symbols}" 0 ${end} table)
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]*" exported "${table}")
else()
    string(REGEX MATCHALL "[^\n]* [A-Za-z] [^\n]*" exported "${symbols}")
endif()
set(outside "")
foreach(symbol IN LISTS exported)
    # AddressSanitizer adds an indicator beside each global it instruments
    # (__odr_asan.NAME), named after the global's mangled name.
    if(NOT symbol MATCHES "tessel::" AND NOT symbol MATCHES " __odr_asan\\._ZN6tessel")
        string(APPEND outside "${symbol}\n")
    endif()
endforeach()
if(outside)
    message(FATAL_ERROR "exported symbols outside namespace tessel:\n${outside}")
endif()
if(NOT symbols MATCHES "tessel::CString::CString")
    message(FATAL_ERROR "the public API is missing from the export list:\n${symbols}")
endif()
