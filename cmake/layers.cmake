# The game's layers and the includes between them, read by check_layers.cmake (every
# build) and check_layer_diagram.cmake (the suite). Included in script mode.
#
# The layers from the bottom, each with what its files may include (their own layer
# and the ones named). A file's layer is the first whose place matches its path
# inside src/, so the counters come before the rest of clock/. docs/architecture.md
# draws the same table.
set(nim_layers
  "rules|game/|"
  "drawing|drawing/|"
  "counters|clock/counters.|"
  "toolkit|toolkit/|drawing"
  "clock|clock/|counters,toolkit"
  "layout|layout/|drawing,toolkit"
  "view|view/|rules,drawing,toolkit,clock,layout"
  "flow|flow/|rules,drawing,toolkit,clock,layout,view"
  "window|Unit1.|rules,drawing,toolkit,clock,layout,view,flow"
  "program|main.cpp|rules,drawing,toolkit,clock,layout,view,flow,window")

# Every file of the game: the sources and headers under src/. Built in a project, a
# new file configures the build again, so that the check sees it.
function(nim_layered_files source_dir out)
  set(watch "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(watch CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE files ${watch} LIST_DIRECTORIES false
    "${source_dir}/*.cpp" "${source_dir}/*.h")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(nim_layer_names out)
  set(names "")
  foreach(entry IN LISTS nim_layers)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The layer of a path inside src/, or "" when it is in none.
function(nim_layer_of path out)
  foreach(entry IN LISTS nim_layers)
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

# The layers a file of `layer` may include: its own and the ones below it that it names.
function(nim_layer_may_include layer out)
  foreach(entry IN LISTS nim_layers)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    if(name STREQUAL layer)
      list(GET fields 2 allowed)
      string(REPLACE "," ";" allowed "${allowed}")
      set(${out} ${layer} ${allowed} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The project's own headers that `file` includes, each as its path inside
# `source_dir`, found the way the compiler finds it: a quoted name beside the file
# first, then under src/ (the one include directory of the game's libraries); a name
# in angle brackets under src/ only. An angle-bracket name that is not there is the
# system's or Qt's and is left out; a quoted one that is found nowhere is kept as
# written, so that the check names it.
function(nim_includes_of source_dir file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(beside ${file} DIRECTORY)
  set(headers "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(name "${CMAKE_MATCH_1}")
      set(places ${beside} ${source_dir})
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(name "${CMAKE_MATCH_1}")
      set(places ${source_dir})
    else()
      continue()
    endif()
    set(found "")
    foreach(place IN LISTS places)
      if(EXISTS "${place}/${name}" AND NOT IS_DIRECTORY "${place}/${name}")
        set(found "${place}/${name}")
        break()
      endif()
    endforeach()
    if(found)
      cmake_path(RELATIVE_PATH found BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE header)
      cmake_path(NORMAL_PATH header)
      list(APPEND headers "${header}")
    elseif(line MATCHES "\"")
      list(APPEND headers "${name}")
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
