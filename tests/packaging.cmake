# The tests of the desktop package: what `cmake --install` lays out and what CPack packs
# (cmake/packaging.cmake), read by the tools that desktops and distributions run on
# them. Most run the checker cmake/check_package.cmake.
if(NOT (UNIX AND NOT APPLE))
  return()
endif()

set(NIM_INSTALL_TREE ${CMAKE_CURRENT_BINARY_DIR}/install-tree)
set(NIM_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
set(NIM_PACKAGE_CHECKER ${PROJECT_SOURCE_DIR}/cmake/check_package.cmake)

add_test(NAME packaging.install
  COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --prefix \"$1\"" sh
    ${NIM_INSTALL_TREE} ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
# The install writes the build tree's install_manifest.txt, by which the README test's
# uninstall line removes what its own install put in place.
set_tests_properties(packaging.install PROPERTIES FIXTURES_SETUP nim_install_tree
  RESOURCE_LOCK nim_build_tree)

# What scripts/install-deps installs, against this release's archive: every package
# there, none transitional, the font Liberation 2.
add_test(NAME packaging.install_deps COMMAND ${PROJECT_SOURCE_DIR}/tests/drivers/install-deps-test)
set_tests_properties(packaging.install_deps PROPERTIES SKIP_RETURN_CODE 77)

# A tool that is missing makes its test skip (exit 77) rather than pass unseen.
#   nim_packaging_test(<name> TOOLS <tool>... COMMAND <command>...)
function(nim_packaging_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TOOLS;COMMAND")
  set(missing "")
  foreach(tool IN LISTS arg_TOOLS)
    find_program(NIM_TOOL_${tool} ${tool} PATHS /usr/libexec)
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
# The metainfo names no homepage, which the game lacks (cmake/packaging.cmake): where
# AppStream warns of that, that one warning is taken as information, any other fails.
set(NIM_APPSTREAM_NO_HOMEPAGE "")
if(NIM_APPSTREAM_WARNS_NO_HOMEPAGE)
  set(NIM_APPSTREAM_NO_HOMEPAGE --override=url-homepage-missing=info)
endif()
nim_packaging_test(packaging.metainfo TOOLS appstreamcli
  COMMAND appstreamcli validate --pedantic --no-net ${NIM_APPSTREAM_NO_HOMEPAGE}
    ${NIM_INSTALL_TREE}/share/metainfo/${NIM_APP_ID}.metainfo.xml)
# Also that the metainfo's launchable names the installed desktop entry.
nim_packaging_test(packaging.metainfo_tree TOOLS appstreamcli
  COMMAND appstreamcli validate-tree --no-net ${NIM_APPSTREAM_NO_HOMEPAGE} ${NIM_INSTALL_TREE})
add_test(NAME packaging.entry_links
  COMMAND ${CMAKE_COMMAND} -DCHECK=links -DTREE=${NIM_INSTALL_TREE}
    -DGAMESDIR=${NIM_INSTALL_GAMESDIR} -P ${NIM_PACKAGE_CHECKER})
set_tests_properties(packaging.entry_links PROPERTIES FIXTURES_REQUIRED nim_install_tree)

# cpack runs dpkg-shlibdeps to find the libraries the package depends on. The .deb it
# makes is what lintian judges.
nim_packaging_test(packaging.deb TOOLS dpkg-shlibdeps
  COMMAND ${CMAKE_COMMAND} -DCHECK=deb -DTREE=${NIM_INSTALL_TREE} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPACKAGE_DIR=${NIM_PACKAGE_DIR}
    -DCHANGELOG=${NIM_CHANGELOG} -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.deb APPEND PROPERTY FIXTURES_SETUP nim_deb)
# cpack builds the build tree's install target first: one cpack at a time there.
set_property(TEST packaging.deb APPEND PROPERTY RESOURCE_LOCK nim_build_tree)
nim_packaging_test(packaging.lintian TOOLS dpkg-shlibdeps lintian
  COMMAND ${CMAKE_COMMAND} -DCHECK=lintian -DPACKAGE_DIR=${NIM_PACKAGE_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lintian -DOVERRIDDEN=${NIM_APPSTREAM_WARNS_NO_HOMEPAGE}
    -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.lintian APPEND PROPERTY FIXTURES_REQUIRED nim_deb)

# The thumbnailers a desktop may run on an SVG: the entries that claim image/svg+xml
# and whose program is there (a file manager passes over the others). gdk-pixbuf's
# thumbnailer up to gdk-pixbuf 2.42, glycin's from 2.44 on, where librsvg's entry still
# names the thumbnailer gdk-pixbuf no longer ships.
file(GLOB nim_thumbnailer_entries /usr/share/thumbnailers/*.thumbnailer)
set(NIM_SVG_THUMBNAILERS "")
set(NIM_SVG_THUMBNAILER_PROGRAMS "")
foreach(entry IN LISTS nim_thumbnailer_entries)
  file(STRINGS ${entry} claims REGEX "^MimeType=(.*;)?image/svg\\+xml;")
  file(STRINGS ${entry} try_exec REGEX "^TryExec=")
  string(REGEX REPLACE "^TryExec=" "" try_exec "${try_exec}")
  if(claims AND (NOT try_exec OR EXISTS "${try_exec}"))
    list(APPEND NIM_SVG_THUMBNAILERS ${entry})
  endif()
endforeach()
if(NIM_SVG_THUMBNAILERS)
  string(REPLACE ";" "|" nim_thumbnailers "${NIM_SVG_THUMBNAILERS}")
  nim_packaging_test(packaging.icon TOOLS rsvg-convert convert
    COMMAND ${CMAKE_COMMAND} -DCHECK=icon
      -DICON=${NIM_INSTALL_TREE}/share/icons/hicolor/scalable/apps/${NIM_APP_ID}.svg
      -DTHUMBNAILERS=${nim_thumbnailers} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/icon
      -P ${NIM_PACKAGE_CHECKER})
else()
  add_test(NAME packaging.icon
    COMMAND sh -c "echo 'no thumbnailer of SVG images found: run scripts/install-deps'; exit 77")
  set_tests_properties(packaging.icon PROPERTIES SKIP_RETURN_CODE 77)
endif()
nim_packaging_test(packaging.appstream_compose TOOLS dpkg-shlibdeps appstreamcli-compose
  COMMAND ${CMAKE_COMMAND} -DCHECK=compose -DPACKAGE_DIR=${NIM_PACKAGE_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/compose -DAPP_ID=${NIM_APP_ID} -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.appstream_compose APPEND PROPERTY FIXTURES_REQUIRED nim_deb)
nim_packaging_test(packaging.hardening TOOLS dpkg-shlibdeps hardening-check
  COMMAND ${CMAKE_COMMAND} -DCHECK=hardening -DPACKAGE_DIR=${NIM_PACKAGE_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hardening
    -DPROGRAM=usr/${NIM_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:nim-game>
    -DBUILT=$<TARGET_FILE:nim-game> -P ${NIM_PACKAGE_CHECKER})
set_property(TEST packaging.hardening APPEND PROPERTY FIXTURES_REQUIRED nim_deb)

# A second build of the program in another directory, on up to six cores: 80 s on two.
include(ProcessorCount)
ProcessorCount(NIM_REPRODUCIBLE_JOBS)
if(NIM_REPRODUCIBLE_JOBS EQUAL 0 OR NIM_REPRODUCIBLE_JOBS GREATER 6)
  set(NIM_REPRODUCIBLE_JOBS 6)
endif()
# Not where the compiler writes the sources' full paths whatever the prefix maps say:
# GCC 12 into the sanitizers' checks (a build that is never shipped), Clang before 18
# into the debug names of lambdas, which the build id is computed over.
set(NIM_PATHS_KEPT "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(NIM_PATHS_KEPT "a sanitizer build holds its source paths")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 18)
  set(NIM_PATHS_KEPT
    "Clang ${CMAKE_CXX_COMPILER_VERSION} writes source paths into the debug names of lambdas")
endif()
if(NIM_PATHS_KEPT)
  add_test(NAME packaging.reproducible COMMAND sh -c "echo '${NIM_PATHS_KEPT}'; exit 77")
  set_tests_properties(packaging.reproducible PROPERTIES SKIP_RETURN_CODE 77)
else()
  nim_packaging_test(packaging.reproducible TOOLS dpkg-shlibdeps
    COMMAND ${CMAKE_COMMAND} -DCHECK=reproducible -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/reproducible
      -DCPACK=${CMAKE_CPACK_COMMAND} -DCHANGELOG=${NIM_CHANGELOG}
      -DGENERATOR=${CMAKE_GENERATOR} -DBUILD_TYPE=${CMAKE_BUILD_TYPE} -DCXX=${CMAKE_CXX_COMPILER}
      "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}" "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
      -DGAMESDIR=${NIM_INSTALL_GAMESDIR} -DJOBS=${NIM_REPRODUCIBLE_JOBS} -P ${NIM_PACKAGE_CHECKER})
  set_tests_properties(packaging.reproducible PROPERTIES TIMEOUT 900
    PROCESSORS ${NIM_REPRODUCIBLE_JOBS} RESOURCE_LOCK nim_build_tree)
endif()
