#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bungeo::sdl {

namespace {
// Converts a decoded picture to RGBA; the caller owns the result. The art build has already given
// the transparent pixels at each sprite's edge the colour of their visible neighbours
// (tools/art/bled_png.py), so that filtering a scaled or rotated sprite leaves no dark fringe.
SDL_Surface* prepare_pixels(SDL_Surface* loaded) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
  return rgba;
}
}  // namespace

SpriteTextures::~SpriteTextures() { stop_worker(); }

void SpriteTextures::stop_worker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  taken_.notify_all();
  if (thread_.joinable()) thread_.join();
  load_.clear();
  ready_.clear();
  load_error_.clear();
  done_.clear();
  waiting_ = 0;
  stop_ = false;
}

SDL_Surface* SpriteTextures::read_prepared(int sprite, std::string& error) const {
  const SpriteInfo* info = bank_.get(sprite);
  const std::string path = assets_dir_ + "/" + info->file;
  Handle<SDL_Surface> surface(IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  SDL_Surface* rgba = surface ? prepare_pixels(surface.get()) : nullptr;
  if (!rgba) error = path + ": " + SDL_GetError();
  return rgba;
}

void SpriteTextures::start_background_load() {
  stop_worker();
#ifdef __GLIBC__
  // Decoded pictures are large blocks freed as soon as they are textures. glibc would raise its
  // mmap threshold after the first such free and keep the later ones in its heap; a fixed
  // threshold hands every one back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  strips_.resize(static_cast<size_t>(bank_.size()));
  const size_t n = strips_.size();
  load_.assign(n, Load::kPending);
  ready_.clear();
  ready_.resize(n);
  load_error_.assign(n, "");
  done_.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (!strips_[i].pages.empty() || bank_.get(static_cast<int>(i))->file.empty()) load_[i] = Load::kDone;
#ifdef __EMSCRIPTEN__
  // The web page runs without threads: upload_ready reads the pictures itself, between frames.
  reads_itself_ = true;
#else
  thread_ = std::thread([this] { worker(); });
#endif
}

void SpriteTextures::worker() {
  for (size_t i = 0;; ++i) {
    {
      // A few pictures ahead of the uploads at most, so that decoded pixels never pile up.
      std::unique_lock<std::mutex> lock(mutex_);
      taken_.wait(lock, [this] { return stop_ || waiting_ < kMaxWaiting; });
      if (stop_ || i >= load_.size()) return;
      if (load_[i] != Load::kPending) continue;
      load_[i] = Load::kReading;
    }
    std::string error;
    SDL_Surface* rgba = read_prepared(static_cast<int>(i), error);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ready_[i].reset(rgba);
      load_error_[i] = std::move(error);
      load_[i] = Load::kRead;
      ++waiting_;
    }
    read_.notify_all();
  }
}

// Makes the sprite's texture now, reading the picture here if the worker has not begun it.
void SpriteTextures::ensure(int sprite) {
  const auto i = static_cast<size_t>(sprite);
  Handle<SDL_Surface> rgba;
  std::string error;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (i >= load_.size() || load_[i] == Load::kDone) {
      if (i < done_.size()) done_[i] = 1;
      return;
    }
    if (load_[i] == Load::kPending) {
      load_[i] = Load::kDone;
      lock.unlock();
      rgba.reset(read_prepared(sprite, error));
    } else {
      read_.wait(lock, [&] { return load_[i] == Load::kRead; });
      load_[i] = Load::kDone;
      rgba = std::move(ready_[i]);
      error = std::move(load_error_[i]);
      --waiting_;
    }
  }
  taken_.notify_all();
  done_[i] = 1;
  if (!rgba || !build_prepared(sprite, rgba.get()))
    std::fprintf(stderr, "bungeo: the picture of sprite %s cannot be loaded: %s\n", bank_.get(sprite)->name.c_str(),
                 rgba ? SDL_GetError() : error.c_str());
}

bool SpriteTextures::upload_ready(double budget_seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  bool all = true;
  for (size_t i = 0; i < load_.size(); ++i) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (load_[i] == Load::kDone) continue;
      if (load_[i] != Load::kRead && !(reads_itself_ && load_[i] == Load::kPending)) {
        all = false;
        continue;
      }
    }
    ensure(static_cast<int>(i));
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / per_second > budget_seconds) return false;
  }
  // Everything is a texture: the worker has ended, and drawing no longer asks. The worker's
  // decoded pixels went to an allocator arena of its own; give that memory back.
  if (all && !load_.empty()) {
    stop_worker();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
  return all;
}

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
  stop_worker();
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
  Handle<SDL_Surface> rgba(prepare_pixels(loaded));
  return rgba && build_prepared(sprite, rgba.get());
}

bool SpriteTextures::build_prepared(int sprite, SDL_Surface* rgba) {
  const SpriteInfo* info = bank_.get(sprite);
  if (!info) return false;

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
    SDL_Surface* src = rgba;
    if (count != info->frames) {
      part.reset(SDL_CreateRGBSurfaceWithFormat(0, count * strip.frame_w, strip.frame_h, 32, SDL_PIXELFORMAT_RGBA32));
      if (!part) return false;
      SDL_Rect from{first * strip.frame_w, 0, count * strip.frame_w, strip.frame_h};
      SDL_BlitSurface(rgba, &from, part.get(), nullptr);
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

SpriteTextures::Frame SpriteTextures::frame(int sprite, int frame) {
  if (sprite < 0 || sprite >= static_cast<int>(strips_.size())) return {};
  if (!done_.empty() && !done_[sprite]) ensure(sprite);
  const Strip& s = strips_[sprite];
  for (const Page& p : s.pages)
    if (frame >= p.first && frame < p.first + p.count)
      return {p.texture.get(), SDL_Rect{(frame - p.first) * s.frame_w, 0, s.frame_w, s.frame_h}};
  return {};
}

}  // namespace bungeo::sdl
