# The window's tests on scaled screens (tests/gui/scaled_window_test.cpp), at each
# factor, each test a CTest entry of its own named with its factor, in a process of its
# own: Qt reads QT_SCALE_FACTOR once, when the application starts. The unscaled run of
# nim_tests leaves these tests out (tests/CMakeLists.txt).
set(NIM_SCALED_WINDOW_TESTS "ScaledWindow.*:*/ScaledBoard.*")
nim_time_limit(window_test_limit 120)
foreach(factor 2 1.75 1.25)
  gtest_discover_tests(nim_tests
    TEST_FILTER "${NIM_SCALED_WINDOW_TESTS}"
    TEST_PREFIX "window_at_scale_${factor}/"
    TEST_LIST nim_tests_at_scale_${factor}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery_limit}
    # One variable in each property: the discovered tests' properties cannot carry a list.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "QT_SCALE_FACTOR=set:${factor}" TIMEOUT ${window_test_limit})
endforeach()
