# The game as a desktop application: its icon (drawn by assets/src/art/icon.py), the .desktop entry,
# the AppStream metainfo, their install rules and the Debian package (cpack -G DEB).
set(BUNGEO_APP_ID "com.bungeo.stall")
set(BUNGEO_HOMEPAGE "https://example.com/bungeo" CACHE STRING "Home page named in the AppStream metainfo")
set(BUNGEO_SCREENSHOT_URL "https://example.com/bungeo/screenshots" CACHE STRING
    "Where the metainfo's screenshots (play.png, store.png) are published")
set(BUNGEO_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)

# The hicolor sizes for the desktop, and the window's own icon among the assets.
add_custom_command(
  OUTPUT ${BUNGEO_DESKTOP_OUT}/icons/hicolor/512x512/apps/${BUNGEO_APP_ID}.png ${BUNGEO_ASSETS_OUT}/icon.png
  COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/assets/src/art/icon.py --out ${BUNGEO_DESKTOP_OUT}/icons
          --name ${BUNGEO_APP_ID} --window ${BUNGEO_ASSETS_OUT}/icon.png
  DEPENDS ${ART_SOURCES}
  COMMENT "Drawing the game's icon"
  VERBATIM)
add_custom_target(bungeo_icon ALL DEPENDS ${BUNGEO_DESKTOP_OUT}/icons/hicolor/512x512/apps/${BUNGEO_APP_ID}.png)
add_dependencies(bungeo_assets bungeo_icon)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/${BUNGEO_APP_ID}.metainfo.xml.in
               ${BUNGEO_DESKTOP_OUT}/${BUNGEO_APP_ID}.metainfo.xml @ONLY)

install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${BUNGEO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BUNGEO_DESKTOP_OUT}/${BUNGEO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${BUNGEO_DESKTOP_OUT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME bungeo)
set(CPACK_PACKAGE_VENDOR "Bungeo")
set(CPACK_PACKAGE_CONTACT "Bungeo developers <bungeo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fish-shaped-bread stall: a tapping and idle game in Korean")
set(CPACK_PACKAGE_DESCRIPTION "Every tap makes the baker throw out a fish-shaped bread and earns its price; the money buys new breads, helpers and chain stores.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries the binary links (SDL2 and its ttf and image parts, the C++ runtime), found
# by dpkg-shlibdeps; the two it opens when first used (the sound mixer, libcurl for the online
# boards: src/platform/sdl/late_libraries.h), which dpkg-shlibdeps cannot see; and fonts-nanum,
# whose fonts the package's assets link to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_GENERATOR DEB)
include(CPack)
