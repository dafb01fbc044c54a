# The window's tests on scaled screens (tests/gui/scaled_window_test.cpp), each factor
# in a process of its own: Qt reads QT_SCALE_FACTOR once, when the application starts.
foreach(factor 2 1.75 1.25)
  add_test(NAME window_at_scale_${factor}
    COMMAND nim_tests --gtest_filter=ScaledWindow.*:*/ScaledBoard.*)
  set_tests_properties(window_at_scale_${factor} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}" TIMEOUT 120)
endforeach()
