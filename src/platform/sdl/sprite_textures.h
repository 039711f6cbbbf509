#pragma once
// The sprites' pictures as textures: one texture per sprite strip (split into pages of whole
// frames only where the strip is wider than the renderer allows, as on many phones).
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "engine/sprites.h"

namespace bungeo::sdl {

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, const SpriteBank& bank, std::string assets_dir)
      : renderer_(renderer), bank_(bank), assets_dir_(std::move(assets_dir)) {}

  // Loads the strip of every sprite in the bank that has none yet; a picture that cannot be read
  // is reported on stderr and that sprite draws nothing. Returns how many failed.
  int load_all();
  // Gives a sprite its strip from pixels made in code (tests, benchmarks). The surface is copied.
  bool set_strip(int sprite, SDL_Surface* strip);
  // After the renderer lost its textures: loads everything again.
  void reload();

  struct Frame {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};  // the frame inside the texture, in pixels
  };
  // nullptr texture when the sprite has no picture.
  Frame frame(int sprite, int frame) const;

 private:
  struct Page {
    Handle<SDL_Texture> texture;
    int first = 0, count = 0;  // frames on this page
  };
  struct Strip {
    std::vector<Page> pages;
    int frame_w = 0, frame_h = 0;  // pixels
    Handle<SDL_Surface> source;    // kept only for strips made in code, to survive a reload
  };
  bool build(int sprite, SDL_Surface* strip);

  SDL_Renderer* renderer_;
  const SpriteBank& bank_;
  std::string assets_dir_;
  std::vector<Strip> strips_;
};

}  // namespace bungeo::sdl
