# The real program on a virtual X server with a real window manager (see the script).
# Skipped (exit 77) where Xvfb, openbox, xdotool, wmctrl or ImageMagick are missing.
if(UNIX AND NOT APPLE)
  add_test(NAME real_window
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/real-window-test $<TARGET_FILE:nim-game>)
  set_tests_properties(real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# The window tests in-process on the same kind of X server, where a drawing must reach
# the server itself before it counts as shown.
if(UNIX AND NOT APPLE)
  add_test(NAME x11_window_tests
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/x11-window-tests $<TARGET_FILE:nim_tests>)
  set_tests_properties(x11_window_tests PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# The real program under a headless Weston with Qt's Wayland platform, and the window
# tests in-process against the same Weston (input cannot reach a Wayland window from
# outside; see the script). Skipped (exit 77) where Weston or Qt's Wayland platform
# plugin is missing.
if(UNIX AND NOT APPLE)
  add_test(NAME wayland_window
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wayland-window-test $<TARGET_FILE:nim-game> $<TARGET_FILE:nim_tests>)
  # Under the sanitizers: full stacks, by which tests/lsan.supp knows Qt's Wayland leaks.
  set_tests_properties(wayland_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()
