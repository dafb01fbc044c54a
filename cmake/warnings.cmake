# The warnings of the project's own code. Qt, GoogleTest and Google Benchmark come in
# through imported targets, whose headers are system includes: their warnings are not
# ours. The presets make every warning an error (CMAKE_COMPILE_WARNING_AS_ERROR).
if(MSVC)
  add_compile_options(/W4 /permissive-)
else()
  add_compile_options(-Wall -Wextra -Wpedantic)
endif()

# Qt's API as of the Qt we build on (6.4): no API deprecated up to it (Qt 6.4 reads the
# first name, later Qt the second), and no `signals`, `slots`, `emit` macros.
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_NO_KEYWORDS)

# For the game and the benchmarks, not the tests, whose GoogleTest macros shadow and
# whose string literals stand for QStrings: no silent narrowing or sign change, no C
# casts, no QString made from a char* without saying its encoding.
if(MSVC)
  set(NIM_STRICT_OPTIONS)
else()
  set(NIM_STRICT_OPTIONS -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
endif()
set(NIM_STRICT_DEFINITIONS QT_NO_CAST_FROM_ASCII)
