# Writes OUTPUT, CTest's tests of the GoogleTest program PROGRAM: one a suite, named after it, running
# the program with --gtest_filter=Suite.*, with ENVIRONMENT (a list of VAR=VALUE) set. See
# suite_tests.cmake.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()
# The listing names a suite at the start of a line, "Suite." (with a comment after it for a typed or
# parameterised suite), and its tests indented below it.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." suites "${listing}")
set(script "")
foreach(suite IN LISTS suites)
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" name "${suite}")
  string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}*]==])\n")
  if(ENVIRONMENT)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  endif()
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE ${OUTPUT} "${script}")
