/*
 * Reads whole files through SDL and turns the sound manifest into a list of SoundInfo.
 */
#include "platform/sdl/assets.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

namespace bungeo::sdl {

bool read_file(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  out.clear();
  char buffer[16384];
  for (;;) {
    const size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (n == 0) break;
    out.append(buffer, n);
  }
  SDL_RWclose(rw);
  return true;
}

bool load_sound_list(const std::string& dir, std::vector<SoundInfo>& sounds, std::string& error) {
  std::string text;
  if (!read_file(dir + "/sounds.json", text)) {
    error = "cannot read " + dir + "/sounds.json";
    return false;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // tests first.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
    error = dir + "/sounds.json lists no sounds";
    return false;
  }
  // Cleared only after the checks above, so those failures leave the caller's list as it was.
  sounds.clear();
  for (const auto& s : doc["sounds"])
    sounds.push_back({s.value("name", ""), s.value("file", ""), s.value("music", false)});
  return true;
}

}  // namespace bungeo::sdl
