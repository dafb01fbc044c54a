# The real program on X screens of 8, 15, 16, 24 and 30 bits a pixel: refused at 8, as
# always at the others (see the script). Skipped (exit 77) where Xvfb, openbox, xdotool,
# wmctrl or ImageMagick are missing.
if(UNIX AND NOT APPLE)
  add_test(NAME screen_depths
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/depth-test $<TARGET_FILE:nim-game>)
  set_tests_properties(screen_depths PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
