/*
 * Turns SDL's per-user path into a string without trailing slashes, leaving a lone "/" alone, and
 * frees SDL's own copy.
 */
#include "platform/sdl/save_folder.h"

#include <SDL.h>

namespace bungeo::sdl {

std::string default_save_dir(std::string& error) {
  char* pref = SDL_GetPrefPath("bungeo", "bungeo");
  if (!pref) {
    error = std::string("no folder for the save files: ") + SDL_GetError();
    return {};
  }
  std::string dir = pref;
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace bungeo::sdl
