#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bungeo::sdl {

namespace {
// Fully transparent pixels take the colour of their visible neighbours. Filtering a scaled or
// rotated sprite mixes in the colour of transparent pixels next to its edge, and a generator that
// leaves them black would give every sprite a dark fringe.
void bleed_edges(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  auto* px = static_cast<uint8_t*>(s->pixels);
  const int w = s->w, h = s->h;
  const ptrdiff_t pitch = s->pitch;
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = px[y * pitch + x * ptrdiff_t{4} + 3];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px + y * pitch + x * ptrdiff_t{4};
      if (alpha[static_cast<size_t>(y) * w + x] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || alpha[static_cast<size_t>(ny) * w + nx] == 0) continue;
          const uint8_t* q = px + ny * pitch + nx * ptrdiff_t{4};
          r += q[0], g += q[1], b += q[2], ++n;
        }
      if (n > 0)
        p[0] = static_cast<uint8_t>(r / n), p[1] = static_cast<uint8_t>(g / n), p[2] = static_cast<uint8_t>(b / n);
    }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}
}  // namespace

int SpriteTextures::load_all() {
  strips_.resize(static_cast<size_t>(bank_.size()));
  int failed = 0;
  for (int i = 0; i < bank_.size(); ++i) {
    if (!strips_[i].pages.empty()) continue;
    const SpriteInfo* info = bank_.get(i);
    if (info->file.empty()) continue;
    const std::string path = assets_dir_ + "/" + info->file;
    Handle<SDL_Surface> surface(IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
    if (!surface || !build(i, surface.get())) {
      std::fprintf(stderr, "bungeo: the picture of sprite %s (%s) cannot be loaded: %s\n", info->name.c_str(),
                   path.c_str(), SDL_GetError());
      ++failed;
    }
  }
  return failed;
}

bool SpriteTextures::set_strip(int sprite, SDL_Surface* strip) {
  if (sprite < 0 || sprite >= bank_.size() || !strip) return false;
  strips_.resize(static_cast<size_t>(bank_.size()));
  Handle<SDL_Surface> copy(SDL_ConvertSurfaceFormat(strip, SDL_PIXELFORMAT_RGBA32, 0));
  if (!copy || !build(sprite, copy.get())) return false;
  strips_[sprite].source = std::move(copy);
  return true;
}

void SpriteTextures::reload() {
  std::vector<Handle<SDL_Surface>> sources;
  for (Strip& s : strips_) sources.push_back(std::move(s.source));
  strips_.clear();
  strips_.resize(static_cast<size_t>(bank_.size()));
  for (size_t i = 0; i < sources.size() && i < strips_.size(); ++i)
    if (sources[i]) {
      build(static_cast<int>(i), sources[i].get());
      strips_[i].source = std::move(sources[i]);
    }
  load_all();
}

bool SpriteTextures::build(int sprite, SDL_Surface* loaded) {
  const SpriteInfo* info = bank_.get(sprite);
  Handle<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  if (!info || !rgba) return false;
  bleed_edges(rgba.get());
  SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);

  Strip strip;
  strip.frame_w = rgba->w / info->frames;
  strip.frame_h = rgba->h;
  if (strip.frame_w <= 0) {
    SDL_SetError("the strip is narrower than its %d frames", info->frames);
    return false;
  }
  SDL_RendererInfo ri{};
  SDL_GetRendererInfo(renderer_, &ri);
  const int max_w = ri.max_texture_width > 0 ? ri.max_texture_width : rgba->w;
  const int per_page = std::max(1, std::min(info->frames, max_w / strip.frame_w));
  for (int first = 0; first < info->frames; first += per_page) {
    const int count = std::min(per_page, info->frames - first);
    Handle<SDL_Surface> part;
    SDL_Surface* src = rgba.get();
    if (count != info->frames) {
      part.reset(SDL_CreateRGBSurfaceWithFormat(0, count * strip.frame_w, strip.frame_h, 32, SDL_PIXELFORMAT_RGBA32));
      if (!part) return false;
      SDL_Rect from{first * strip.frame_w, 0, count * strip.frame_w, strip.frame_h};
      SDL_BlitSurface(rgba.get(), &from, part.get(), nullptr);
      src = part.get();
    }
    Handle<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_, src));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    strip.pages.push_back({std::move(texture), first, count});
  }
  strips_[sprite].pages = std::move(strip.pages);
  strips_[sprite].frame_w = strip.frame_w;
  strips_[sprite].frame_h = strip.frame_h;
  return true;
}

SpriteTextures::Frame SpriteTextures::frame(int sprite, int frame) const {
  if (sprite < 0 || sprite >= static_cast<int>(strips_.size())) return {};
  const Strip& s = strips_[sprite];
  for (const Page& p : s.pages)
    if (frame >= p.first && frame < p.first + p.count)
      return {p.texture.get(), SDL_Rect{(frame - p.first) * s.frame_w, 0, s.frame_w, s.frame_h}};
  return {};
}

}  // namespace bungeo::sdl
