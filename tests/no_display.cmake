# The real program where no display can be had: it must fail at once with the window
# toolkit's message, before its clock calibration (see the script).
if(UNIX AND NOT APPLE)
  add_library(frozen_clock MODULE ${CMAKE_CURRENT_SOURCE_DIR}/support/frozen_clock.cpp)
  add_test(NAME no_display
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/no-display-test $<TARGET_FILE:nim-game>
            $<TARGET_FILE:frozen_clock>)
  set_tests_properties(no_display PROPERTIES TIMEOUT 120)
endif()
