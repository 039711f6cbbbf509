#pragma once
// The window backend's drawing without a window, for benchmarks and offscreen pictures: sprites and
// texts go through the same render target the game's window uses, into a canvas texture of
// 480 x 850 times a pixel scale. No SDL in this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprites.h"
#include "platform/sdl/sprite_textures.h"

namespace bungeo::sdl {

class OffscreenCanvas {
 public:
  enum class Renderer {
    kAccelerated,  // SDL's accelerated renderer on a hidden window (needs a display, e.g. Xvfb)
    kSoftware,     // SDL's software renderer on a surface (needs nothing)
  };
  struct Options {
    std::string assets_dir;  // empty: no sprites or fonts from files
    double pixel_scale = 2;  // pixels per canvas unit
    Renderer renderer = Renderer::kAccelerated;
    int window_bars = 0;  // software: black bars this high above and below the canvas on the surface
  };

  // nullptr with a message when SDL, the renderer or the assets cannot be set up.
  static std::unique_ptr<OffscreenCanvas> create(const Options& options, std::string& error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // The game's drawing interface over the real target; frames go between target().begin_frame()
  // and target().end_frame(), as the world draws them.
  Canvas& canvas();
  RenderTarget& target();
  SpriteBank& sprites();
  // Adds a sprite whose picture is given in code: RGBA bytes of a strip `strip_w` x `strip_h`
  // pixels, the frames side by side. Returns its id, or -1.
  int add_sprite(SpriteInfo info, const std::vector<uint8_t>& rgba, int strip_w, int strip_h);
  // Waits until every draw issued so far has reached the pixels.
  void finish();
  // The last frame as a PNG.
  bool save_png(const std::string& path);
  // Benchmarks: while recording, the SDL calls the target makes are kept; replay_raw issues the
  // kept list straight to SDL into the canvas (cleared first, as a frame begins).
  void record_raw(bool on);
  void replay_raw();
  // The last frame's pixels, RGBA, row after row; false when there is none.
  bool read_pixels(std::vector<uint8_t>& rgba);
  // Software only: the frames go straight into the renderer's surface, between its bars
  // (SdlTarget::set_window_area), and the surface's pixels, bars included, as read_pixels does.
  void draw_on_window();
  bool read_window_pixels(std::vector<uint8_t>& rgba);
  // The render target's layer cache (SdlTarget::set_layer_cache), and how often it was used.
  void set_layer_cache(bool on);
  unsigned long long layer_puts() const;
  // Leaving out what a later opaque draw hides (SdlTarget::set_leave_out_hidden), and how many
  // draws were left out so far.
  void set_leave_out_hidden(bool on);
  unsigned long long left_out() const;
  // The sprites' textures (tests: what they hold, and their letting go).
  SpriteTextures& textures();
  // How many times SDL_ttf has rendered a line or a glyph so far.
  unsigned long long text_renders() const;
  // The renderer's name ("opengl", "software", ...).
  std::string renderer_name() const;

 private:
  struct Impl;
  explicit OffscreenCanvas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bungeo::sdl
