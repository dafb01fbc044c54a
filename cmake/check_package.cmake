# Checks the desktop package, as the packaging tests run it (tests/packaging.cmake):
#   cmake -DCHECK=links -DTREE=<install tree> -DGAMESDIR=<dir of the program in it>
#         -P check_package.cmake
#   cmake -DCHECK=deb -DTREE=<install tree> -DCPACK=<cpack> -DBUILD_DIR=<build>
#         -DPACKAGE_DIR=<output> -DCHANGELOG=<changelog> -P check_package.cmake
#   cmake -DCHECK=lintian -DPACKAGE_DIR=<output of the deb check> -P check_package.cmake

# The installed desktop entry names its program and its icon, the metainfo names the
# entry and the program; all must be installed under exactly those names, or the
# launcher shows a blank icon or starts nothing and software centres list nothing.
function(check_links)
  file(GLOB entries ${TREE}/share/applications/*.desktop)
  list(LENGTH entries count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one desktop entry in ${TREE}/share/applications, found: ${entries}")
  endif()
  file(STRINGS ${entries} icon REGEX "^Icon=")
  file(STRINGS ${entries} exec REGEX "^Exec=")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec}")
  set(icon_file ${TREE}/share/icons/hicolor/scalable/apps/${icon}.svg)
  if(NOT EXISTS ${icon_file})
    message(FATAL_ERROR "the entry's icon ${icon} is not installed as ${icon_file}")
  endif()
  execute_process(COMMAND test -x ${TREE}/${GAMESDIR}/${exec} RESULT_VARIABLE not_executable)
  if(not_executable)
    message(FATAL_ERROR "the entry's program ${exec} is not installed in ${TREE}/${GAMESDIR}")
  endif()
  get_filename_component(id ${entries} NAME_WLE)
  set(metainfo ${TREE}/share/metainfo/${id}.metainfo.xml)
  if(NOT icon STREQUAL id OR NOT EXISTS ${metainfo})
    message(FATAL_ERROR "the icon (${icon}) and the metainfo must bear the entry's id ${id}")
  endif()
  file(STRINGS ${metainfo} binary REGEX "<binary>")
  string(REGEX REPLACE ".*<binary>(.*)</binary>.*" "\\1" binary "${binary}")
  if(NOT binary STREQUAL exec)
    message(FATAL_ERROR "the metainfo provides the program '${binary}', the entry starts '${exec}'")
  endif()
endfunction()

# The one .deb that the deb check left in PACKAGE_DIR.
function(find_deb result)
  file(GLOB packages ${PACKAGE_DIR}/*.deb)
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${PACKAGE_DIR}, found: ${packages}")
  endif()
  set(${result} ${packages} PARENT_SCOPE)
endfunction()

# The package must bring the program with its desktop files to /usr, pull in what the
# program needs at run time but does not link (the X11 platform plugin and the font),
# recommend the Wayland plugin, and carry the version of its changelog's latest entry.
function(check_deb)
  file(REMOVE_RECURSE ${PACKAGE_DIR})
  execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "cpack made no .deb:\n${output}")
  endif()
  find_deb(package)
  execute_process(COMMAND dpkg-deb --field ${package} Package Version Depends Recommends
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --contents ${package}
    OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${package}\n${fields}")
  foreach(dependency IN ITEMS libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 qt6-qpa-plugins fonts-liberation2)
    if(NOT fields MATCHES "Depends:[^\n]*${dependency}")
      message(FATAL_ERROR "the package does not depend on ${dependency}:\n${fields}")
    endif()
  endforeach()
  if(NOT fields MATCHES "Recommends:[^\n]*qt6-wayland")
    message(FATAL_ERROR "the package does not recommend qt6-wayland:\n${fields}")
  endif()
  execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Version
    OUTPUT_VARIABLE logged OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT fields MATCHES "Version: ${logged}\n")
    message(FATAL_ERROR "the changelog's latest entry is for ${logged}, the package is:\n${fields}")
  endif()
  file(GLOB_RECURSE installed RELATIVE ${TREE} ${TREE}/*)
  foreach(file IN LISTS installed)
    string(REPLACE "+" "\\+" pattern "${file}")
    if(NOT contents MATCHES " \\./usr/${pattern}\n")
      message(FATAL_ERROR "the package lacks /usr/${file}:\n${contents}")
    endif()
  endforeach()
endfunction()

# Debian's own judgement of the package: no error and no warning. Informational tags
# are shown but pass.
function(check_lintian)
  find_deb(package)
  execute_process(COMMAND lintian --fail-on error,warning --display-info ${package}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "lintian ${package}:\n${output}")
  if(failed)
    message(FATAL_ERROR "lintian finds errors or warnings in the package (exit status ${failed})")
  endif()
endfunction()

if(CHECK STREQUAL "links")
  check_links()
elseif(CHECK STREQUAL "deb")
  check_deb()
elseif(CHECK STREQUAL "lintian")
  check_lintian()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
