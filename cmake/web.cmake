# The browser build (emscripten): SDL and its libraries from tools/web/build_libs.sh (found through
# CMAKE_PREFIX_PATH), a page folder that any static web host serves, and the game's data trimmed
# for the download. Configured by tools/web/build.sh.
set(BUNGEO_TESTS OFF CACHE BOOL "" FORCE)  # the native build runs the tests; the page has its own
set(BUNGEO_BENCH OFF CACHE BOOL "" FORCE)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads PNG with its own stb_image here, but its package file asks for libpng whenever
# PNG is on; an empty stand-in target answers that.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
set(BUNGEO_SDL_LIBS SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
    SDL2::SDL2-static)

function(bungeo_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(data ${CMAKE_BINARY_DIR}/web_assets)
  # The fonts cut to the glyphs the game can show, the music as OGG: the same game, a smaller download.
  # The pictures the start does not draw, and the sounds, are served beside the page and come while
  # the game runs.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(
    OUTPUT ${data}.stamp
    COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/trim_assets.py --assets ${BUNGEO_ASSETS_OUT}
            --out ${data} --sources ${CMAKE_SOURCE_DIR}/src --later ${page}/assets
            --first ${CMAKE_SOURCE_DIR}/src/platform/web/first_pictures.txt
            --early ${CMAKE_SOURCE_DIR}/src/platform/web/early_files.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${data}.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/trim_assets.py ${CMAKE_SOURCE_DIR}/src/platform/web/first_pictures.txt
            ${CMAKE_SOURCE_DIR}/src/platform/web/early_files.txt ${text_sources}
            ${BUNGEO_ASSETS_OUT}/sprites.json ${BUNGEO_ASSETS_OUT}/sounds.json ${BUNGEO_ASSETS_OUT}/fonts.json
    COMMENT "Trimming the game's data for the page"
    VERBATIM)
  add_custom_target(bungeo_web_assets DEPENDS ${data}.stamp)
  add_dependencies(bungeo_web_assets bungeo_assets)
  add_dependencies(${target} bungeo_web_assets)

  # Added to a phone's home screen, the page opens full screen in portrait, with the game's icon
  # (the desktop's sizes, drawn by assets/src/art/icon.py before the page links).
  configure_file(${CMAKE_SOURCE_DIR}/src/platform/web/manifest.webmanifest ${page}/manifest.webmanifest COPYONLY)
  set(icons ${CMAKE_BINARY_DIR}/desktop/icons/hicolor)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/32x32/apps/com.bungeo.stall.png ${page}/icons/icon-32.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/256x256/apps/com.bungeo.stall.png ${page}/icons/icon-256.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/512x512/apps/com.bungeo.stall.png ${page}/icons/icon-512.png
    COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/maskable_icon.py ${icons}/512x512/apps/com.bungeo.stall.png
            ${page}/icons/icon-maskable-512.png
    # The page's own lines (buttons, messages) in the game's font, cut to the characters they use.
    COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/page_font.py
            --font ${BUNGEO_ASSETS_OUT}/fonts/NanumSquareRoundB.ttf --out ${page}/fonts/page.woff2
            ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html ${CMAKE_SOURCE_DIR}/src/platform/web/page.js
    # Last: the build's name and file list into the service worker, and the precompressed copies.
    COMMAND ${BUNGEO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py --page ${page}
            --worker ${CMAKE_SOURCE_DIR}/src/platform/web/sw.js
    VERBATIM)
  set(shell ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
  set(pre ${CMAKE_SOURCE_DIR}/src/platform/web/page.js)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${page}
                                             LINK_DEPENDS "${shell};${pre};${data}.stamp;${CMAKE_SOURCE_DIR}/src/platform/web/sw.js;${CMAKE_SOURCE_DIR}/src/platform/web/asyncify_remove.json")
  target_link_options(${target} PRIVATE
    -sASYNCIFY  # the frame loop and the blocking dialogs stay as they are on the desktop
    # The libraries that never wait (font, picture and sound decoding, JSON, blitting, strings) are
    # left as they are, which makes the game's code smaller to download. Not the renderers: SDL's
    # present waits a turn of the browser.
    -sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/src/platform/web/asyncify_remove.json
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=134217728
    -sMINIFY_HTML=0  # the packaged minifier fails
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs,_bungeo_web_back,_bungeo_web_visible,_bungeo_web_text_wanted,_bungeo_web_text,_bungeo_web_composing,_bungeo_web_key,_bungeo_web_export,_bungeo_web_drop,_bungeo_web_board_answer,_bungeo_web_board_retry
    # From a file: a "$" on the command line does not survive CMake's link script.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/library_funcs.json
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -lidbfs.js
    --shell-file ${shell} --pre-js ${pre}
    --preload-file ${data}@/assets)
endfunction()
