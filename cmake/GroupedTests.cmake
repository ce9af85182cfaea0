# CTest tests of a GoogleTest program, found when ctest runs (the program lists its own cases).
# Each test process pays for the sanitizers' start and exit and for the toolkit's set-up, so the
# plain cases of a suite run a few to a process; each instance of a parameterised case, the way
# long checks are split, is a test of its own, so that ctest runs them side by side.

set(QV_TESTS_PER_RUN 8 CACHE STRING "Plain test cases of one suite that share a test process")
set(QV_GROUP_TEST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GroupTestCases.cmake)

function(qv_add_grouped_tests target)
  set(lists ${CMAKE_CURRENT_BINARY_DIR}/${target}_grouped_tests.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_grouped_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(QV_TEST_PROGRAM \"$<TARGET_FILE:${target}>\")
set(QV_TEST_TARGET \"${target}\")
set(QV_TEST_LIST \"${lists}\")
set(QV_TEST_WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
set(QV_TESTS_PER_RUN \"${QV_TESTS_PER_RUN}\")
include(\"${QV_GROUP_TEST_CASES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
