// The page's side of the browser build (built only there): the browser's back button and the
// tab's visibility arrive as the phone's back key and its background and foreground events, and
// each save file written is copied to the browser's lasting storage (IndexedDB) at once.
// tools/web/page.js calls the exported functions and does the copying.
#include <SDL.h>
#include <emscripten.h>

#include "engine/storage.h"

namespace {

void sync_saves() {
  EM_ASM({
    if (Module.bungeoSyncSaves) Module.bungeoSyncSaves();
  });
}

// Before main runs; the exported functions below keep this file in the link.
[[maybe_unused]] const bool hooked = [] {
  bungeo::set_storage_written_hook(sync_saves);
  return true;
}();

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void bungeo_web_back() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  }
}

// A hidden tab is a phone app in the background: the game saves, the music pauses, no frames run.
EMSCRIPTEN_KEEPALIVE void bungeo_web_visible(int visible) {
  SDL_Event e{};
  e.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
}

}  // extern "C"
