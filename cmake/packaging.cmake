# Installs the game as a desktop application and packs it as a Debian package:
#   cmake --install build --prefix /usr/local
#   cpack --config build/CPackConfig.cmake -B build/package
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icon and the metainfo, so that
# software centres can tie the three together.
set(NIM_APP_ID io.github.nimgame.NimGame)
set(NIM_PACKAGE_NAME nim-game)
# Whoever publishes the package: its Maintainer, and the contact of its copyright file
# and its changelog. The project has no address of its own; the default, in a domain
# that cannot exist, is a placeholder to replace (docs/packaging.md).
set(NIM_PACKAGE_CONTACT "nim game packager <packager@example.invalid>" CACHE STRING
  "The package's maintainer, as \"Name <address>\"")
# Games go to <prefix>/games, as Debian and the FHS have it: /usr/games in the package,
# /usr/local/games for a local install. Both are on Debian's and Ubuntu's PATH, where
# the desktop entry's Exec finds the program. A distribution that keeps games in bin
# sets this to bin.
set(NIM_INSTALL_GAMESDIR games CACHE STRING "Where the program is installed, under the prefix")
set(NIM_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${NIM_PACKAGE_NAME})
set(NIM_CHANGELOG ${PROJECT_BINARY_DIR}/data/changelog)

configure_file(${PROJECT_SOURCE_DIR}/data/${NIM_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/data/${NIM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS nim-game RUNTIME DESTINATION ${NIM_INSTALL_GAMESDIR})
# The program as Debian strips those it ships (its hardening: cmake/hardening.cmake):
# where `--strip` and CPack strip the symbols, the compiler's notes go too.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${NIM_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:nim-game>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(FILES data/${NIM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${NIM_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/data/${NIM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The game has no web page, so its metainfo names none. AppStream 1.0 (Debian 13) warns
# of that (url-homepage-missing), and lintian, which runs its validation, reports it
# failed: the package overrides that with its reason. Before 1.0 AppStream neither
# warns nor knows the tag, and lintian has no such check, whose override would be an
# error there.
set(NIM_APPSTREAM_WARNS_NO_HOMEPAGE OFF)
find_program(NIM_APPSTREAMCLI appstreamcli)
if(NIM_APPSTREAMCLI)
  execute_process(COMMAND ${NIM_APPSTREAMCLI} --version OUTPUT_VARIABLE NIM_APPSTREAM_VERSION
    ERROR_QUIET)
  string(REGEX MATCH "[0-9]+\\.[0-9.]+" NIM_APPSTREAM_VERSION "${NIM_APPSTREAM_VERSION}")
  if(NIM_APPSTREAM_VERSION VERSION_GREATER_EQUAL 1.0)
    set(NIM_APPSTREAM_WARNS_NO_HOMEPAGE ON)
  endif()
endif()
if(NIM_APPSTREAM_WARNS_NO_HOMEPAGE)
  install(FILES data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${NIM_PACKAGE_NAME})
endif()

# The manual page and the changelog, compressed as Debian ships them (man and zless read
# them so everywhere), and the copyright file.
if(UNIX)
  find_program(NIM_GZIP gzip REQUIRED)
  set(NIM_COMPRESSED_DOCS)
  # The changelog's entries are signed by the package's contact.
  configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${NIM_CHANGELOG} @ONLY)
  foreach(doc IN ITEMS ${PROJECT_SOURCE_DIR}/data/nim-game.6 ${NIM_CHANGELOG})
    get_filename_component(name ${doc} NAME)
    set(compressed ${PROJECT_BINARY_DIR}/data/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${NIM_GZIP} -9 --no-name --stdout ${doc} > ${compressed}
      DEPENDS ${doc} VERBATIM)
    list(APPEND NIM_COMPRESSED_DOCS ${compressed})
  endforeach()
  add_custom_target(nim-docs ALL DEPENDS ${NIM_COMPRESSED_DOCS})

  # Debian's copyright file carries the licence's terms from LICENSE, as its format wants
  # them: every line indented, an empty line written as ".".
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE NIM_LICENSE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  string(FIND "${NIM_LICENSE}" "Permission is hereby granted" NIM_TERMS_START)
  string(SUBSTRING "${NIM_LICENSE}" ${NIM_TERMS_START} -1 NIM_LICENSE_TERMS)
  string(STRIP "${NIM_LICENSE_TERMS}" NIM_LICENSE_TERMS)
  string(REPLACE "\n\n" "\n.\n" NIM_LICENSE_TERMS "${NIM_LICENSE_TERMS}")
  string(REPLACE "\n" "\n " NIM_LICENSE_TERMS " ${NIM_LICENSE_TERMS}")
  configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${PROJECT_BINARY_DIR}/data/copyright @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/data/nim-game.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_BINARY_DIR}/data/copyright ${PROJECT_BINARY_DIR}/data/changelog.gz
    DESTINATION ${NIM_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
# Values reach CPack as written, quotes in the description included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${NIM_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nim puzzle against the computer")
# One line of the package's description each, a blank line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
A board of twelve columns and two to five rows holds, in every row, a red "O"
of the computer and, somewhere to its right, a blue "X" of yours. A move slides
one of your own pieces along its row, left or right, but never onto or over the
other piece. The side that can no longer move loses.

Choose the number of rows, a standard or a random start and who moves first,
rearrange the start position with the mouse, and play. The computer plays the
gaps between the pieces as Nim heaps.]=])
set(CPACK_PACKAGE_CONTACT "${NIM_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# CPack installs the one component that every install() above is in, as it would
# install all: so it writes its list of files to install_manifest_Unspecified.txt,
# and leaves install_manifest.txt, the list of a local install that its uninstall
# reads (docs/packaging.md), to that install.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt and C++ libraries the program links come from dpkg-shlibdeps. Not linked, so
# named here: the X11 platform plugin that Qt loads at run time, and the font that the
# letters are drawn in; recommended, the Wayland platform plugin, which Qt prefers in a
# Wayland session but can do without by way of XWayland. Liberation 2 is fonts-liberation
# from Debian 13 on and fonts-liberation2 before, a transitional package from then on:
# the one package builds for both releases and takes the real font on each.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation (>= 1:2) | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The same .deb from every run: CPack stamps its files with SOURCE_DATE_EPOCH, which
# defaults, as in Debian's own package builds, to the time of the changelog's latest
# entry, read when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [=[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND dpkg-parsechangelog -l "@NIM_CHANGELOG@" -S Timestamp
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
]=] @ONLY)
include(CPack)
