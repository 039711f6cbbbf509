#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/window_app.h"

namespace bungeo::sdl {

// The canvas area of the composed picture, overlays included, read back from a texture of the
// window's size (reading a texture works the same on every renderer; the window's back buffer
// does not).
bool App::save_screenshot() {
  SDL_Renderer* r = renderer_.get();
  Handle<SDL_Texture> shot(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, layout_.out_w, layout_.out_h));
  Handle<SDL_Surface> pixels(
      SDL_CreateRGBSurfaceWithFormat(0, layout_.canvas_w, layout_.canvas_h, 32, SDL_PIXELFORMAT_RGBA32));
  bool ok = shot && pixels;
  if (ok) {
    compose(shot.get());
    const SDL_Rect area{layout_.left, layout_.top, layout_.canvas_w, layout_.canvas_h};
    ok = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(r, nullptr);
  }
  if (ok) {
    auto* p = static_cast<uint8_t*>(pixels->pixels);
    for (int y = 0; y < pixels->h; ++y)
      for (int x = 0; x < pixels->w; ++x) p[y * pixels->pitch + x * 4 + 3] = 255;
    ok = IMG_SavePNG(pixels.get(), options_.screenshot_path.c_str()) == 0;
  }
  if (!ok)
    std::fprintf(stderr, "bungeo: cannot save the screenshot %s: %s\n", options_.screenshot_path.c_str(),
                 SDL_GetError());
  return ok;
}

// bench/first_present.sh and bench/window_table.sh measure start-up as the time from starting the
// process to this line.
void App::report_first_present() {
  first_presented_ = true;
  const char* asked = SDL_getenv("BUNGEO_REPORT_FIRST_FRAME");
  if (!asked || (std::strcmp(asked, "1") != 0 && std::strcmp(asked, "exit") != 0)) return;
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "bungeo: first frame presented at %.6f\n", now);
  // "exit": the process ends here, so that a profile of the start holds nothing after it.
  if (std::strcmp(asked, "exit") == 0) std::_Exit(0);
}

// With BUNGEO_REPORT_TEXTURES=1, what the sprites' textures hold, every 2 s (bench/window_table.sh); with 2,
// each strip too.
void App::report_textures() {
  static const char* const level = SDL_getenv("BUNGEO_REPORT_TEXTURES");
  static const bool asked = level && (std::strcmp(level, "1") == 0 || std::strcmp(level, "2") == 0);
  static const bool each = level && std::strcmp(level, "2") == 0;
  const double now = seconds();
  if (!asked || now < next_texture_report_) return;
  next_texture_report_ = now + 2;
  std::fprintf(stderr, "bungeo: sprite textures %zu bytes in %d strips (%s)\n", gfx_->textures.texture_bytes(),
               gfx_->textures.strips_held(), gfx_->textures.at_unit_scale() ? "1x" : "art's own size");
  if (each) std::fprintf(stderr, "%s", gfx_->textures.describe().c_str());
}

}  // namespace bungeo::sdl
