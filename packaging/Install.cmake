# Installing and packaging: `cmake --install BUILD [--prefix DIR]` lays the game out as a Linux
# desktop expects (GNUInstallDirs); `cpack -G DEB` in the build folder makes a Debian package of it.

set(CONVOY_APP_ID "io.github.convoygame.Convoy")

# The program and the player's save-file tool; the asset generators stay in the build tree.
install(TARGETS convoy convoy-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window and video modules, where the program looks for them (platform/runtime/WindowLibrary.h,
# platform/desktop/VideoLibrary.h).
install(TARGETS convoy-desktop convoy-video LIBRARY DESTINATION lib/convoy)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/convoy/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CONVOY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CONVOY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CONVOY_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME convoy)
set(CPACK_PACKAGE_VENDOR "The Convoy developers")
set(CPACK_PACKAGE_CONTACT "The Convoy developers <convoy@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Army driver game: transport and shooting missions")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; the text's fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
