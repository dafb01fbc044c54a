# Fails when a file of the game includes a header of a layer above its own, or one
# that is in no layer. The layers are in layers.cmake.
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

nim_layered_files(${SOURCE_DIR} files)
set(problems "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH path ${SOURCE_DIR} ${file})
  nim_layer_of(${path} layer)
  if(NOT layer)
    string(APPEND problems "\n  ${path}: in no layer")
    continue()
  endif()
  nim_layer_may_include(${layer} allowed)
  nim_includes_of(${SOURCE_DIR} ${file} headers)
  foreach(header IN LISTS headers)
    nim_layer_of(${header} included)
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
