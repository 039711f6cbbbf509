# Art and sound are generated from their sources in assets/src/ at build time; the font comes from
# Debian's fonts-nanum. Everything lands in <build>/assets beside the game.
set(BUNGEO_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
set(BUNGEO_FONT_DIR "/usr/share/fonts/truetype/nanum" CACHE PATH "Folder of the Nanum fonts")
# The font files fonts.json names.
set(BUNGEO_FONT_FILES NanumSquareRoundB.ttf NanumGothicBold.ttf)
list(TRANSFORM BUNGEO_FONT_FILES PREPEND ${BUNGEO_FONT_DIR}/ OUTPUT_VARIABLE BUNGEO_FONT_PATHS)
set(BUNGEO_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with cairo, for the art generators")

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/src/art/*.py)
file(GLOB_RECURSE SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/src/sound/*.py)

add_custom_command(
  OUTPUT ${BUNGEO_ASSETS_OUT}/sprites.json
  COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/assets/src/art/make_art.py --out ${BUNGEO_ASSETS_OUT}
  DEPENDS ${ART_SOURCES}
  COMMENT "Drawing the game's art"
  VERBATIM)
add_custom_command(
  OUTPUT ${BUNGEO_ASSETS_OUT}/sounds.json
  COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/assets/src/sound/make_sound.py --out ${BUNGEO_ASSETS_OUT}
  DEPENDS ${SOUND_SOURCES}
  COMMENT "Synthesising the game's music"
  VERBATIM)
add_custom_command(
  OUTPUT ${BUNGEO_ASSETS_OUT}/fonts.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BUNGEO_ASSETS_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${BUNGEO_FONT_PATHS} ${BUNGEO_ASSETS_OUT}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/fonts.json ${BUNGEO_ASSETS_OUT}/fonts.json
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts.json
  COMMENT "Copying the Nanum fonts"
  VERBATIM)
add_custom_target(bungeo_assets ALL DEPENDS
  ${BUNGEO_ASSETS_OUT}/sprites.json ${BUNGEO_ASSETS_OUT}/sounds.json ${BUNGEO_ASSETS_OUT}/fonts.json)
