// The page's side of the browser build (built only there): the browser's back button and the
// tab's visibility arrive as the phone's back key and its background and foreground events, the
// phone's on-screen keyboard types into the game's text fields, and each save file written is
// copied to the browser's lasting storage (IndexedDB) at once.
// src/platform/web/page.js calls the exported functions and does the copying.
#include "platform/sdl/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "core/save_transfer.h"
#include "engine/storage.h"

namespace {

EM_ASYNC_JS(void, wait_animation_frame, (), {
  await new Promise(function(resolve) {
    var done = false;
    function go() {
      if (!done) {
        done = true;
        resolve();
      }
    }
    requestAnimationFrame(go);
    setTimeout(go, 100);
  });
});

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

void push_key(SDL_Scancode scancode, SDL_Keycode sym) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
}

// Text events hold at most SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 bytes: longer text goes in pieces of
// whole UTF-8 characters.
void push_text(Uint32 type, const char* utf8) {
  const std::string_view text(utf8 ? utf8 : "");
  size_t at = 0;
  do {
    size_t end = std::min(text.size(), at + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end > at && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SDL_Event e{};
    e.type = type;
    char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    text.copy(into, end - at, at);
    if (type == SDL_TEXTEDITING) e.edit.length = static_cast<Sint32>(end - at);
    SDL_PushEvent(&e);
    at = end;
  } while (at < text.size());
}

}  // namespace

namespace bungeo::sdl {

void web_wait_for_display() { wait_animation_frame(); }

void web_presented(const std::string& room, long long frame) {
  EM_ASM({ Module.gameFrame = $0; }, static_cast<double>(frame));
  static std::string shown;
  if (room == shown) return;
  shown = room;
  EM_ASM(
      {
        if (Module.onRoomShown) Module.onRoomShown(UTF8ToString($0));
      },
      room.c_str());
}

bool web_file_arrived(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

namespace {
unsigned long files_waited = 0;
}  // namespace

unsigned long web_files_waited() { return files_waited; }

void web_wait_for_file(const std::string& path) {
  if (web_file_arrived(path)) return;
  ++files_waited;
  EM_ASM(
      {
        if (Module.bungeoNeed) Module.bungeoNeed(UTF8ToString($0));
      },
      path.c_str());
  while (!web_file_arrived(path)) emscripten_sleep(10);
}

void web_game_ended(int exit_code) {
  EM_ASM(
      {
        if (Module.onExit) Module.onExit($0);
      },
      exit_code);
}

}  // namespace bungeo::sdl

extern "C" {

EMSCRIPTEN_KEEPALIVE void bungeo_web_back() { push_key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK); }

// 1 while the game shows a text field: a touch then brings up the phone's keyboard.
EMSCRIPTEN_KEEPALIVE int bungeo_web_text_wanted() { return SDL_IsTextInputActive() ? 1 : 0; }

// What the phone's keyboard typed, as a desktop keyboard's events: committed text, the syllable
// being composed, and Backspace (key 0) or Enter (key 1).
EMSCRIPTEN_KEEPALIVE void bungeo_web_text(const char* utf8) { push_text(SDL_TEXTINPUT, utf8); }
EMSCRIPTEN_KEEPALIVE void bungeo_web_composing(const char* utf8) { push_text(SDL_TEXTEDITING, utf8); }
EMSCRIPTEN_KEEPALIVE void bungeo_web_key(int key) {
  if (key == 0)
    push_key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  else
    push_key(SDL_SCANCODE_RETURN, SDLK_RETURN);
}

// The page's save buttons (src/platform/web/page.js). The export of the saves, "" when there is none (the
// cause on the console); a chosen file goes to the game as a file dropped on its window: checked,
// asked about in the game's dialog, imported and started over from the loading screen.
EMSCRIPTEN_KEEPALIVE const char* bungeo_web_export() {
  static std::string text;
  std::string error;
  if (!bungeo::export_saves("/saves", text, error)) {
    EM_ASM({ console.warn('bungeo: no export: ' + UTF8ToString($0)); }, error.c_str());
    text.clear();
  }
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void bungeo_web_drop(const char* path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path ? path : "");
  SDL_PushEvent(&e);
}

// A hidden tab is a phone app in the background: the game saves, the music pauses, no frames run.
EMSCRIPTEN_KEEPALIVE void bungeo_web_visible(int visible) {
  SDL_Event e{};
  e.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
}

}  // extern "C"
