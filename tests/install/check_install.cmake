# SPDX-License-Identifier: MIT
# Script run by the install.consumer test; see CMakeLists.txt beside it.
include(${CMAKE_CURRENT_LIST_DIR}/consumers.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
check_consumers(${prefix} ${WORK_DIR})
