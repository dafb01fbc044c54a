# The real program on a virtual X server with a real window manager (see the script).
# Skipped (exit 77) where Xvfb, openbox, xdotool, wmctrl or ImageMagick are missing.
if(UNIX AND NOT APPLE)
  add_test(NAME real_window
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/real-window-test $<TARGET_FILE:nim-game>)
  set_tests_properties(real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
