# The one factor for a slower machine against every time limit of the suite (see the
# script).
if(UNIX)
  add_test(NAME time_factor
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/time-factor-test ${PROJECT_BINARY_DIR})
  set_tests_properties(time_factor PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
