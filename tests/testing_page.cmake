# docs/testing.md's table of the suite against the entries ctest lists in this build
# tree (see the script).
if(UNIX)
  add_test(NAME testing_page
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/testing-page-test ${PROJECT_BINARY_DIR})
  set_tests_properties(testing_page PROPERTIES TIMEOUT 120)
endif()
