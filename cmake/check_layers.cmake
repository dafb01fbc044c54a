# Fails when a file of the game includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<src> "-DFILES=<file;file;...>" -P check_layers.cmake
#
# The layers from the bottom, each with what its files may include (their own layer
# and the ones named). A file's layer is the first whose place matches its path
# inside src/. docs/architecture.md draws the same table.
cmake_minimum_required(VERSION 3.25)

set(layers
  "rules|game/|"
  "drawing|drawing/|"
  "toolkit|toolkit/|drawing"
  "clock|clock/|toolkit"
  "layout|layout/|drawing,toolkit"
  "view|view/|rules,drawing,toolkit,clock,layout"
  "flow|flow/|rules,drawing,toolkit,clock,layout,view"
  "window|Unit1.|rules,drawing,toolkit,clock,layout,view,flow"
  "program|main.cpp|rules,drawing,toolkit,clock,layout,view,flow,window")

function(layer_of path out)
  foreach(entry IN LISTS layers)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 place)
    string(FIND "${path}" "${place}" at)
    if(at EQUAL 0)
      set(${out} ${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(may_include layer out)
  foreach(entry IN LISTS layers)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    if(name STREQUAL layer)
      list(GET fields 2 allowed)
      string(REPLACE "," ";" allowed "${allowed}")
      set(${out} ${layer} ${allowed} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(problems "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH path ${SOURCE_DIR} ${file})
  layer_of(${path} layer)
  if(NOT layer)
    string(APPEND problems "\n  ${path}: in no layer")
    continue()
  endif()
  may_include(${layer} allowed)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    layer_of(${header} included)
    if(NOT included)
      string(APPEND problems "\n  ${path}: includes \"${header}\", which is in no layer")
    elseif(NOT included IN_LIST allowed)
      string(APPEND problems
        "\n  ${path} (${layer}) includes \"${header}\" (${included}), a layer it may not reach")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the layers:${problems}")
endif()
