# An exception made to leave a handler of the real program, and the X11 close requests
# that reach it, told on stderr: for the closes asked for while its error box is open.
if(UNIX AND NOT APPLE)
  add_library(thrown-handler MODULE support/thrown_handler.cpp)
  target_link_libraries(thrown-handler PRIVATE Qt6::Widgets ${CMAKE_DL_LIBS})
  add_library(close-probe MODULE support/close_probe.cpp)
  target_include_directories(close-probe PRIVATE ${NIM_XCB_INCLUDE_DIR})
  target_link_libraries(close-probe PRIVATE ${NIM_XCB_LIBRARY} ${CMAKE_DL_LIBS})
endif()

# The real program on a virtual X server with a real window manager (see the script).
# Skipped (exit 77) where Xvfb, openbox, xdotool, wmctrl or ImageMagick are missing.
if(UNIX AND NOT APPLE)
  add_test(NAME real_window
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/real-window-test $<TARGET_FILE:nim-game>
      $<TARGET_FILE:thrown-handler> $<TARGET_FILE:close-probe>)
  # Under the sanitizers: full stacks, by which tests/lsan.supp knows Qt's start-up leaks.
  set_tests_properties(real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()

# The window tests in-process on the same kind of X server, where a drawing must reach
# the server itself before it counts as shown.
if(UNIX AND NOT APPLE)
  add_test(NAME x11_window_tests
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/x11-window-tests $<TARGET_FILE:nim_tests>)
  set_tests_properties(x11_window_tests PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  # And the scaled window's tests, on the X server at each scale they are written for.
  foreach(factor 2 1.75 1.25)
    add_test(NAME x11_window_tests_at_scale_${factor}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/x11-window-tests $<TARGET_FILE:nim_tests>)
    set_tests_properties(x11_window_tests_at_scale_${factor} PROPERTIES SKIP_RETURN_CODE 77
      TIMEOUT 120 ENVIRONMENT "QT_SCALE_FACTOR=${factor}"
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endforeach()
endif()

# The real program under a headless Weston with Qt's Wayland platform, and the window
# tests in-process against the same Weston (input cannot reach a Wayland window from
# outside; see the script). Skipped (exit 77) where Weston or Qt's Wayland platform
# plugin is missing.
if(UNIX AND NOT APPLE)
  add_test(NAME wayland_window
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/wayland-window-test $<TARGET_FILE:nim-game> $<TARGET_FILE:nim_tests>)
  # Under the sanitizers: full stacks, by which tests/lsan.supp knows Qt's own leaks.
  set_tests_properties(wayland_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()

# The real program under a headless sway, clicked through the compositor: reveals of
# a hidden window during a move, moves to outputs of other scales (and to ones of a
# scale no window can be drawn at), closes of a shown and of a hidden window, and
# activation changes during slides (see the script). The clicks come from a
# virtual-pointer client, built where the Wayland client library is; without it, or
# without sway, grim or jq, the test is skipped (exit 77).
if(UNIX AND NOT APPLE)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(WAYLAND_CLIENT QUIET IMPORTED_TARGET wayland-client)
  endif()
  set(virtual_pointer "")
  if(WAYLAND_CLIENT_FOUND)
    add_executable(virtual-pointer support/virtual_pointer.cpp)
    target_link_libraries(virtual-pointer PRIVATE PkgConfig::WAYLAND_CLIENT)
    set(virtual_pointer $<TARGET_FILE:virtual-pointer>)
  endif()
  # A compositor made late on demand: its frame callbacks held back when told.
  add_executable(late-compositor support/late_compositor.cpp)
  # The close of a program whose teardown stalls: the Wayland connection's end, made
  # to wait for ever.
  add_library(stalled-teardown MODULE support/stalled_teardown.cpp)
  foreach(part reveals screens closes activations)
    add_test(NAME sway_window_${part}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/sway-window-test ${part} $<TARGET_FILE:nim-game>
        "${virtual_pointer}" $<TARGET_FILE:stalled-teardown> $<TARGET_FILE:thrown-handler>)
    set_tests_properties(sway_window_${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endforeach()
  # Outputs of a scale no window can be drawn at that come after the start, added or
  # rescaled; the program's peak memory as the kernel counts it, read by peak-memory.
  add_executable(peak-memory support/peak_memory.cpp)
  add_test(NAME sway_window_later_screens
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/sway-window-test later-screens
      $<TARGET_FILE:nim-game> "${virtual_pointer}" $<TARGET_FILE:peak-memory>)
  set_tests_properties(sway_window_later_screens PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()

# What the README tells a user to type, run as written (see the script). Only in the
# build tree that those commands use, the default preset's.
if(UNIX AND NOT APPLE AND PROJECT_BINARY_DIR STREQUAL "${PROJECT_SOURCE_DIR}/build")
  add_test(NAME readme_commands COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/readme-test)
  # It builds and packs in the build tree, as the package tests do.
  set_tests_properties(readme_commands PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
    RESOURCE_LOCK nim_build_tree)
endif()
