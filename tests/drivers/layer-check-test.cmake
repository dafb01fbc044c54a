# The layer check run on a small tree of the game's folders, written here, whose files
# include across the layers in every way the compiler would follow: quoted and in
# angle brackets, beside the file, through "..", into a file of no layer. It must name
# each include that breaks the layers, exactly those, and leave the allowed ones and
# the system's and Qt's alone.
#   cmake -DCHECK=<cmake/check_layers.cmake> -DWORK_DIR=<dir> -P layer-check-test.cmake
cmake_minimum_required(VERSION 3.25)

set(tree ${WORK_DIR}/src)
file(REMOVE_RECURSE ${tree})
function(plant path)
  list(JOIN ARGN "\n" lines)
  file(WRITE ${tree}/${path} "${lines}\n")
endfunction()

plant(game/board.h "#include <cstdint>")
plant(drawing/font.h "")
plant(drawing/font.cpp
  "#include \"font.h\""
  "#include <QImage>"
  "#include <xcb/xcb.h>"
  "#include <toolkit/paint_scope.h>")
plant(toolkit/paint_scope.h "#include \"drawing/font.h\"")
plant(clock/counters.h "")
plant(clock/counters.cpp
  "#include \"clock/counters.h\""
  "#include \"toolkit/paint_scope.h\"")
plant(clock/clock_unit.cpp
  "#include \"clock/counters.h\""
  "#include \"toolkit/paint_scope.h\"")
plant(view/board.cpp
  "#include <drawing/font.h>"
  "#include \"game/board.h\""
  "  #  include \"../flow/flow.h\"")
plant(flow/flow.h "#include \"missing.h\"")
plant(Unit1.h "#include \"flow/flow.h\"")
plant(Unit1.cpp
  "#include \"Unit1.h\""
  "#include \"main.cpp\"")
plant(main.cpp "#include \"Unit1.h\"")
plant(extra/odd.cpp "")

set(expected
  "clock/counters.cpp (counters) includes \"toolkit/paint_scope.h\" (toolkit), a layer it may not reach"
  "drawing/font.cpp (drawing) includes \"toolkit/paint_scope.h\" (toolkit), a layer it may not reach"
  "extra/odd.cpp: in no layer"
  "flow/flow.h: includes \"missing.h\", which is in no layer"
  "Unit1.cpp (window) includes \"main.cpp\" (program), a layer it may not reach"
  "view/board.cpp (view) includes \"flow/flow.h\" (flow), a layer it may not reach")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
  RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_VARIABLE output)
string(REGEX MATCHALL "\n    [^\n]+" named "${output}")
list(TRANSFORM named STRIP)
list(SORT named)
list(SORT expected)
if(status EQUAL 0 OR NOT output MATCHES "Includes that break the layers"
   OR NOT named STREQUAL expected)
  list(JOIN expected "\n  " expected)
  message(FATAL_ERROR "The layer check (status ${status}) should name exactly:\n"
    "  ${expected}\nIt said:\n${output}")
endif()
