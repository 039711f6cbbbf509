#pragma once
// Drawing for the backend's own screens (dialogs, advertising and leaderboard stand-ins), in the
// window's pixels. Sizes are given in canvas units and scaled by the letterbox, so that a panel
// keeps its size relative to the game whatever the window.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace bungeo::sdl {

struct Rgba {
  Uint8 r = 0, g = 0, b = 0, a = 255;
};

struct Box2 {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextCache& texts, int font_slot)
      : renderer_(renderer), texts_(texts), slot_(font_slot) {}

  void set_layout(const Letterbox& l) { layout_ = l; }
  // Window coordinates per drawable pixel (below 1 on HiDPI displays), for SDL calls that take them.
  void set_points_per_pixel(float f) { points_per_pixel_ = f; }
  float points_per_pixel() const { return points_per_pixel_; }
  const Letterbox& layout() const { return layout_; }
  // Canvas units to pixels, for sizes.
  float u(double units) const { return static_cast<float>(units * layout_.pixel_scale()); }
  // A box of w x h units centred on the canvas point (cx, cy).
  Box2 centred(double cx, double cy, double w, double h) const;
  Box2 window() const { return {0, 0, static_cast<float>(layout_.out_w), static_cast<float>(layout_.out_h)}; }

  void fill(const Box2& b, Rgba c);
  void rounded(const Box2& b, float radius, Rgba c);
  // A rounded button with its label centred; `primary` is the warm one, `lit` under the pointer.
  void button(const Box2& b, std::string_view label, bool primary, bool lit);
  // One line, its top at y; size in units. Returns its width in pixels.
  float text(std::string_view s, double size, float x, float y, HAlign align, Rgba c);
  float text_width(std::string_view s, double size);
  float line_height(double size);
  // Several lines from a text, broken to fit max_w pixels; '#' and '\n' break lines too.
  std::vector<std::string> wrap(std::string_view s, double size, float max_w);

 private:
  int px(double size) const;

  SDL_Renderer* renderer_;
  TextCache& texts_;
  int slot_;
  Letterbox layout_;
  float points_per_pixel_ = 1;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace bungeo::sdl
