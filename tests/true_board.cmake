# The board the user sees is the board the game plays: one scripted game with the real
# program on every window system and scale it is drawn differently at, each a test of
# its own (see tests/drivers/true-board-test). The references come from the same game on Qt's
# headless platform, played by the true-board tool.
if(UNIX AND NOT APPLE)
  add_executable(true-board support/true_board.cpp support/x11_window_image.cpp
    support/x11_window_image.h)
  target_include_directories(true-board PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${NIM_XCB_INCLUDE_DIR})
  # Its X11 screenshots, read from the server itself (support/x11_window_image.cpp).
  target_link_libraries(true-board PRIVATE nim_window Qt6::Test ${NIM_XCB_LIBRARY})
  set(true_board_cases
    "x11 1" "x11 1.25" "x11 1.5" "x11 1.75" "x11 2" "x11 3"
    "x11-dpi 120" "x11-dpi 144" "x11-dpi 192" "weston 1" "weston 1.5" "weston 2")
  if(WAYLAND_CLIENT_FOUND)
    list(APPEND true_board_cases "xwayland 1" "xwayland 2" "sway 1" "sway 2" "sway-qt 1.5")
  endif()
  foreach(case IN LISTS true_board_cases)
    string(REPLACE " " ";" words "${case}")
    list(GET words 0 platform)
    list(GET words 1 scale)
    add_test(NAME true_board_${platform}_${scale}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/true-board-test ${platform} ${scale}
        $<TARGET_FILE:nim-game> $<TARGET_FILE:true-board> "${virtual_pointer}")
    set_tests_properties(true_board_${platform}_${scale} PROPERTIES SKIP_RETURN_CODE 77
      TIMEOUT 180 ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endforeach()
  # The same game with the compositor made late after every click and in every slide
  # and pause: by a little more than Qt's 100 ms limit for a frame callback, and by
  # well over it.
  set(late_platforms weston)
  if(WAYLAND_CLIENT_FOUND)
    list(APPEND late_platforms sway)
  endif()
  foreach(platform IN LISTS late_platforms)
    foreach(scale 1 2)
      foreach(late 150 400)
        add_test(NAME true_board_${platform}_${scale}_late_${late}
          COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/true-board-test ${platform} ${scale}
            $<TARGET_FILE:nim-game> $<TARGET_FILE:true-board> "${virtual_pointer}"
            $<TARGET_FILE:late-compositor> ${late})
        set_tests_properties(true_board_${platform}_${scale}_late_${late} PROPERTIES
          SKIP_RETURN_CODE 77 TIMEOUT 180
          ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
      endforeach()
    endforeach()
  endforeach()
  # The tool's comparisons themselves, on pictures made for them.
  add_test(NAME true_board_tool
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/true-board-tool-test $<TARGET_FILE:true-board>)
  set_tests_properties(true_board_tool PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
