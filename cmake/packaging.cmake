# Installs the game as a desktop application and packs it as a Debian package:
#   cmake --install build --prefix /usr/local
#   cpack --config build/CPackConfig.cmake -B build/package
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icon and the metainfo, so that
# software centres can tie the three together.
set(NIM_APP_ID io.github.nimgame.NimGame)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/${NIM_APP_ID}.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/data/${NIM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS nim-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${NIM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${NIM_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/data/${NIM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nim-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A board of twelve columns and two to five rows, a red O of the \
computer and a blue X of yours in every row. Slide your pieces along their rows: the side \
that can no longer move loses.")
set(CPACK_PACKAGE_CONTACT "The nim game developers <nim-game@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt and C++ libraries the program links come from dpkg-shlibdeps. Not linked, so
# named here: the X11 platform plugin that Qt loads at run time, and the font that the
# letters are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
include(CPack)
