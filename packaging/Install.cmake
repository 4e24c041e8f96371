# Installing and packaging: `cmake --install BUILD [--prefix DIR]` lays the game out as a Linux
# desktop expects (GNUInstallDirs); `cpack -G DEB` in the build folder makes a Debian package of it.
#
# The programs and their modules go to bin/ and lib/convoy/ in a prefix, and to games/ and
# lib/games/convoy/ in the Debian package, where games live (its section is games). The rest is
# the same in both.

set(CONVOY_APP_ID "io.github.convoygame.Convoy")
set(CONVOY_MAINTAINER "The Convoy developers <convoygame@users.noreply.github.com>" CACHE STRING
  "The Debian package's maintainer")

# The program and the player's save-file tool; the asset generators stay in the build tree.
install(TARGETS convoy convoy-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT prefix)
# The window and video modules, where the program looks for them (platform/runtime/WindowLibrary.h,
# platform/desktop/VideoLibrary.h).
install(TARGETS convoy-desktop convoy-video LIBRARY DESTINATION lib/convoy COMPONENT prefix)
install(TARGETS convoy convoy-save RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(TARGETS convoy-desktop convoy-video LIBRARY DESTINATION lib/games/convoy COMPONENT debian EXCLUDE_FROM_ALL)

# The developers' scenes (the demos and the benchmark towns) play from the build tree only.
set(CONVOY_DEV_SCENE_FILES Bench.json BenchBigTown.json Demo.json PhysicsDemo.json ServicesDemo.json)
set(dev_scene_patterns)
foreach(scene ${CONVOY_DEV_SCENE_FILES})
  list(APPEND dev_scene_patterns PATTERN ${scene} EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/convoy/assets COMPONENT data
  ${dev_scene_patterns})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CONVOY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CONVOY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT data)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CONVOY_APP_ID}.png COMPONENT data)
endforeach()

# The manual pages (docs/man, section 6: games) and the changelog, compressed as Debian wants
# them; the copyright file as it stands.
set(compressed)
foreach(page convoy.6 convoy-save.6)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/docs/man/${page} > ${out} DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page})
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
endforeach()
set(out ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${out} DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
list(APPEND compressed ${out})
add_custom_target(convoy-docs ALL DEPENDS ${compressed})
install(FILES ${out} ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/convoy COMPONENT data)

set(CPACK_PACKAGE_NAME convoy)
set(CPACK_PACKAGE_VENDOR "The Convoy developers")
set(CPACK_PACKAGE_CONTACT "${CONVOY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "army driver game: transport and shooting missions")
# The extended description (the synopsis, above, comes first on its own line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Convoy is a single-player army driver game. In ten transport missions the
player drives the army bus with prisoners, loads a jeep onto a helicopter,
sails a ship and takes a tank on its transporter to the base, following the
guide arrows to each parking target before the clock runs out. Six shooting
missions are played on foot, in first person.

Finished missions unlock the next ones and earn experience for new trucks and
coins for guns. It plays with the keyboard and mouse or a game controller.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/convoygame/convoy")
# The package is made of the shared files and the Debian layout of the programs.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};convoy;data;/;${CMAKE_BINARY_DIR};convoy;debian;/")
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps. What they load at run time is named
# here: the GLX and EGL runtimes SDL opens for the OpenGL context (libopengl0, which the module
# links, only dispatches to them), and a font for the text, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
# Links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
