# The tests of the desktop package: what `cmake --install` lays out and what CPack packs
# (cmake/packaging.cmake). Three of them run the checker cmake/check_package.cmake.
if(NOT (UNIX AND NOT APPLE))
  return()
endif()

set(NIM_INSTALL_TREE ${CMAKE_CURRENT_BINARY_DIR}/install-tree)
set(NIM_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
set(NIM_PACKAGE_CHECKER ${PROJECT_SOURCE_DIR}/cmake/check_package.cmake)

add_test(NAME packaging.install
  COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --prefix \"$1\"" sh
    ${NIM_INSTALL_TREE} ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
set_tests_properties(packaging.install PROPERTIES FIXTURES_SETUP nim_install_tree)

# A tool that is missing makes its test skip (exit 77) rather than pass unseen.
#   nim_packaging_test(<name> TOOLS <tool>... COMMAND <command>...)
function(nim_packaging_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TOOLS;COMMAND")
  set(missing "")
  foreach(tool IN LISTS arg_TOOLS)
    find_program(NIM_TOOL_${tool} ${tool})
    if(NOT NIM_TOOL_${tool} AND NOT missing)
      set(missing ${tool})
    endif()
  endforeach()
  if(missing)
    add_test(NAME ${name} COMMAND sh -c "echo '${missing} not found: run scripts/install-deps'; exit 77")
  else()
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED nim_install_tree SKIP_RETURN_CODE 77)
endfunction()

nim_packaging_test(packaging.desktop_entry TOOLS desktop-file-validate
  COMMAND desktop-file-validate ${NIM_INSTALL_TREE}/share/applications/${NIM_APP_ID}.desktop)
nim_packaging_test(packaging.metainfo TOOLS appstreamcli
  COMMAND appstreamcli validate --no-net ${NIM_INSTALL_TREE}/share/metainfo/${NIM_APP_ID}.metainfo.xml)
# Also that the metainfo's launchable names the installed desktop entry.
nim_packaging_test(packaging.metainfo_tree TOOLS appstreamcli
  COMMAND appstreamcli validate-tree --no-net ${NIM_INSTALL_TREE})
add_test(NAME packaging.entry_links
  COMMAND ${CMAKE_COMMAND} -DCHECK=links -DTREE=${NIM_INSTALL_TREE}
    -DGAMESDIR=${NIM_INSTALL_GAMESDIR} -P ${NIM_PACKAGE_CHECKER})
set_tests_properties(packaging.entry_links PROPERTIES FIXTURES_REQUIRED nim_install_tree)

# cpack runs dpkg-shlibdeps to find the libraries the package depends on. The .deb it
# makes is what lintian judges.
nim_packaging_test(packaging.deb TOOLS dpkg-shlibdeps
  COMMAND ${CMAKE_COMMAND} -DCHECK=deb -DTREE=${NIM_INSTALL_TREE} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPACKAGE_DIR=${NIM_PACKAGE_DIR}
    -DCHANGELOG=${PROJECT_SOURCE_DIR}/data/changelog -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.deb APPEND PROPERTY FIXTURES_SETUP nim_deb)
nim_packaging_test(packaging.lintian TOOLS dpkg-shlibdeps lintian
  COMMAND ${CMAKE_COMMAND} -DCHECK=lintian -DPACKAGE_DIR=${NIM_PACKAGE_DIR} -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.lintian APPEND PROPERTY FIXTURES_REQUIRED nim_deb)
