# The real program started without a UTF-8 locale, on X11 and under Weston: quiet on
# stderr and in UTF-8 all the same (see the script). Skipped (exit 77) where the X11 or
# the Weston tools are missing.
if(UNIX AND NOT APPLE)
  add_library(locale_probe MODULE ${CMAKE_CURRENT_SOURCE_DIR}/support/locale_probe.cpp)
  target_link_libraries(locale_probe PRIVATE ${CMAKE_DL_LIBS})
  add_test(NAME quiet_start
    COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/quiet-start-test $<TARGET_FILE:nim-game>
            $<TARGET_FILE:locale_probe>)
  set_tests_properties(quiet_start PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()
