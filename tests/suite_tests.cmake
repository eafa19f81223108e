# CTest runs a GoogleTest program one suite at a time: a test of CTest's per suite, the program run with
# --gtest_filter=Suite.*, the suites read from the program after each build. A suite's tests share one
# process, so what they share is computed once (a SetUpTestSuite, a table read or computed on first use)
# and the program's libraries are loaded once a suite rather than once a test; the suites still run in
# parallel. A failing suite's output names the failing test. `ctest -R Suite` picks a suite.
#
#   nuvelo_suite_tests(TARGET [ENVIRONMENT VAR=VALUE...])

set(NUVELO_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_suites.cmake)

function(nuvelo_suite_tests target)
  cmake_parse_arguments(SUITES "" "" "ENVIRONMENT" ${ARGN})
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUTPUT=${listed}
            "-DENVIRONMENT=${SUITES_ENVIRONMENT}" -P ${NUVELO_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${listed}
    VERBATIM)
  # Before the first build there is no list: one failing test says so.
  file(WRITE ${include}
    "if(EXISTS \"${listed}\")\n"
    "  include(\"${listed}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
