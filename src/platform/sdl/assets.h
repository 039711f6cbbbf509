#pragma once
// Reading the asset manifests through SDL_RWops, which also reads from inside an Android package.
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace bungeo::sdl {

// The whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

struct SoundInfo {
  std::string name;
  std::string file;  // relative to the assets folder
  bool music = false;
};
// sounds.json: {"sounds":[{"name","file","music"}]}. False with a message when there is none.
bool load_sound_list(const std::string& assets_dir, std::vector<SoundInfo>& sounds, std::string& error);

}  // namespace bungeo::sdl
