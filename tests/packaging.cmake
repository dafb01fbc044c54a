# The desktop package: what `cmake --install` lays out and what CPack packs.
#
# Included by tests/CMakeLists.txt, this file registers the tests. Run as a script,
#   cmake -DCHECK=links -DTREE=<install tree> -P packaging.cmake
#   cmake -DCHECK=deb -DTREE=<install tree> -DCPACK=<cpack> -DBUILD_DIR=<build>
#         -DPACKAGE_DIR=<output> -P packaging.cmake
# it is the checker that two of those tests run.

if(CMAKE_SCRIPT_MODE_FILE)
  # The installed desktop entry names its program and its icon; both must be installed
  # under exactly those names, or the launcher shows a blank icon or starts nothing.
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
    execute_process(COMMAND test -x ${TREE}/bin/${exec} RESULT_VARIABLE not_executable)
    if(not_executable)
      message(FATAL_ERROR "the entry's program ${exec} is not installed in ${TREE}/bin")
    endif()
    get_filename_component(id ${entries} NAME_WLE)
    if(NOT icon STREQUAL id OR NOT EXISTS ${TREE}/share/metainfo/${id}.metainfo.xml)
      message(FATAL_ERROR "the icon (${icon}) and the metainfo must bear the entry's id ${id}")
    endif()
  endfunction()

  # The package must bring the program with its desktop files to /usr and pull in what
  # the program needs at run time but does not link: the X11 platform plugin and the font.
  function(check_deb)
    file(REMOVE_RECURSE ${PACKAGE_DIR})
    execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
      RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB packages ${PACKAGE_DIR}/*.deb)
    if(failed OR NOT packages)
      message(FATAL_ERROR "cpack made no .deb:\n${output}")
    endif()
    execute_process(COMMAND dpkg-deb --field ${packages} Package Depends
      OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --contents ${packages}
      OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "${packages}\n${fields}")
    foreach(dependency IN ITEMS libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 qt6-qpa-plugins fonts-liberation2)
      if(NOT fields MATCHES "Depends:.*${dependency}")
        message(FATAL_ERROR "the package does not depend on ${dependency}:\n${fields}")
      endif()
    endforeach()
    file(GLOB_RECURSE installed RELATIVE ${TREE} ${TREE}/*)
    foreach(file IN LISTS installed)
      string(REPLACE "+" "\\+" pattern "${file}")
      if(NOT contents MATCHES " \\./usr/${pattern}\n")
        message(FATAL_ERROR "the package lacks /usr/${file}:\n${contents}")
      endif()
    endforeach()
  endfunction()

  if(CHECK STREQUAL "links")
    check_links()
  elseif(CHECK STREQUAL "deb")
    check_deb()
  else()
    message(FATAL_ERROR "unknown CHECK '${CHECK}'")
  endif()
  return()
endif()

if(NOT (UNIX AND NOT APPLE))
  return()
endif()

set(NIM_INSTALL_TREE ${CMAKE_CURRENT_BINARY_DIR}/install-tree)
file(GLOB NIM_DESKTOP_ENTRY RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*.desktop)
string(REGEX REPLACE "\\.desktop$" "" NIM_PACKAGE_ID "${NIM_DESKTOP_ENTRY}")

add_test(NAME packaging.install
  COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --prefix \"$1\"" sh
    ${NIM_INSTALL_TREE} ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
set_tests_properties(packaging.install PROPERTIES FIXTURES_SETUP nim_install_tree)

# A tool that is missing makes its test skip (exit 77) rather than pass unseen.
function(nim_packaging_test name tool)
  find_program(NIM_TOOL_${tool} ${tool})
  if(NIM_TOOL_${tool})
    add_test(NAME ${name} COMMAND ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo '${tool} not found: run scripts/install-deps'; exit 77")
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED nim_install_tree SKIP_RETURN_CODE 77)
endfunction()

nim_packaging_test(packaging.desktop_entry desktop-file-validate
  desktop-file-validate ${NIM_INSTALL_TREE}/share/applications/${NIM_PACKAGE_ID}.desktop)
nim_packaging_test(packaging.metainfo appstreamcli
  appstreamcli validate --no-net ${NIM_INSTALL_TREE}/share/metainfo/${NIM_PACKAGE_ID}.metainfo.xml)
# Also that the metainfo's launchable names the installed desktop entry.
nim_packaging_test(packaging.metainfo_tree appstreamcli
  appstreamcli validate-tree --no-net ${NIM_INSTALL_TREE})
add_test(NAME packaging.entry_links
  COMMAND ${CMAKE_COMMAND} -DCHECK=links -DTREE=${NIM_INSTALL_TREE} -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(packaging.entry_links PROPERTIES FIXTURES_REQUIRED nim_install_tree)
# cpack runs dpkg-shlibdeps to find the libraries the package depends on.
nim_packaging_test(packaging.deb dpkg-shlibdeps
  ${CMAKE_COMMAND} -DCHECK=deb -DTREE=${NIM_INSTALL_TREE} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DPACKAGE_DIR=${CMAKE_CURRENT_BINARY_DIR}/package -P ${CMAKE_CURRENT_LIST_FILE})
