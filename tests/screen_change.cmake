# The window moved between two screens of different device pixel ratio
# (tests/gui/screen_change_test.cpp): Qt's offscreen platform with a configuration of
# two screens side by side, the first at the home ratio. Each test at each pair is a
# CTest entry of its own named with its screens, in a process of its own: Qt reads the
# configuration once, when the application starts. The one-screen run of nim_tests
# leaves these tests out (tests/CMakeLists.txt). A screen's ratio is its logical DPI
# over the base DPI, which Qt's high-DPI scaling gives the windows on it; the
# platform's own "dpr" reaches the window on Qt 6.4 but not on Qt 6.8.
set(NIM_SCREEN_CHANGE_TESTS "*ScreenChange*")
# The logical DPI of each ratio, at a base of 96.
set(dpi_1 96)
set(dpi_1.25 120)
set(dpi_1.75 168)
set(dpi_2 192)
nim_time_limit(window_test_limit 120)
foreach(pair "1;2" "1;1.75" "2;1.25")
  list(GET pair 0 home)
  list(GET pair 1 other)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/screens_${home}_${other}.json)
  file(WRITE ${config} "{ \"screens\": [
  { \"name\": \"home\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1080,
    \"logicalDpi\": ${dpi_${home}}, \"logicalBaseDpi\": 96, \"dpr\": 1 },
  { \"name\": \"other\", \"x\": 1920, \"y\": 0, \"width\": 1920, \"height\": 1080,
    \"logicalDpi\": ${dpi_${other}}, \"logicalBaseDpi\": 96, \"dpr\": 1 }
] }
")
  gtest_discover_tests(nim_tests
    TEST_FILTER "${NIM_SCREEN_CHANGE_TESTS}"
    TEST_PREFIX "window_between_screens_${home}_${other}/"
    TEST_LIST nim_tests_between_screens_${home}_${other}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery_limit}
    # The program rounds a screen's own factor (1.75 to 2, 1.25 to 1); a user's
    # QT_SCALE_FACTOR_ROUNDING_POLICY overrides that, and gives it the fractional
    # ratios these pairs are named for. One variable in each property: the discovered
    # tests' properties cannot carry a list.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config}"
      ENVIRONMENT_MODIFICATION "QT_SCALE_FACTOR_ROUNDING_POLICY=set:PassThrough" TIMEOUT ${window_test_limit})
endforeach()
