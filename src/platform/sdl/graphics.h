#pragma once
// Everything that draws on one renderer: the sprites' textures, the text cache and the canvas
// target. The window and the offscreen canvas both build one.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/render_target.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_cache.h"

namespace bungeo::sdl {

struct Graphics {
  Graphics(SDL_Renderer* renderer, const SpriteBank& bank, const std::string& assets_dir)
      : textures(renderer, bank, assets_dir), texts(renderer), target(renderer, bank, textures, texts) {}

  // The sprites' pictures (a missing one is reported and draws nothing) and the fonts (a missing
  // one is an error: false with a message).
  // in_background: the pictures load on a worker thread (SpriteTextures::start_background_load).
  bool load(const std::vector<FontInfo>& fonts, const std::string& assets_dir, std::string& error,
            bool in_background = false) {
    if (in_background)
      textures.start_background_load();
    else
      textures.load_all();
    return target.load_fonts(fonts, assets_dir, error);
  }

  SpriteTextures textures;
  TextCache texts;
  SdlTarget target;
};

}  // namespace bungeo::sdl
