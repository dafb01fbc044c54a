# How many times as long as on the machines it is written for the suite may take, as
# a whole number: NIM_TEST_TIME_FACTOR in the environment, 1 where it is unset. Under
# an emulator every program runs several times slower (scripts/arm64-check sets it);
# this one factor lengthens every time limit of the suite: ctest's, here, when the
# build is configured, and the tests' own waits, which read the same variable when they
# run (tests/drivers/lib/wait.bash, tests/support/wait.h). Set it for both.
set(nim_time_factor "$ENV{NIM_TEST_TIME_FACTOR}")
if(nim_time_factor STREQUAL "")
  set(nim_time_factor 1)
elseif(NOT nim_time_factor MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR
    "NIM_TEST_TIME_FACTOR must be a whole number from 1 up, not \"${nim_time_factor}\"")
endif()

# `seconds` times the factor, into `out`: for the limits of the tests that ctest
# discovers when it runs, which nim_scale_time_limits cannot reach.
function(nim_time_limit out seconds)
  math(EXPR scaled "${seconds} * ${nim_time_factor}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# The time limit of every test added so far in the current directory, times the factor.
function(nim_scale_time_limits)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(limit)
      nim_time_limit(scaled ${limit})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${scaled})
    endif()
  endforeach()
endfunction()
