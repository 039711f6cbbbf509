/*
 * Draws filled boxes, rounded panels, buttons and single lines of text straight to the SDL
 * renderer. Boxes arrive in pixels already, while text sizes are canvas units scaled by the
 * current layout, so set_layout has to come before measuring or drawing. Measuring, wrapping and
 * drawing text all turn a size into pixels through px(), so their results agree. Each draw sets
 * the colour and blend state it needs and does not restore the earlier one.
 */
#include "platform/sdl/painter.h"

#include <cmath>

#include "engine/reals.h"
#include "platform/sdl/text_layout.h"

namespace bungeo::sdl {

// Rounds to a whole pixel size, never below 1: size 21 at a scale of 1.5 is 31.5, which becomes
// 32.
int Painter::px(double size) const { return std::max(1, static_cast<int>(std::lround(size * layout_.pixel_scale()))); }

Box2 Painter::centred(double cx, double cy, double w, double h) const {
  const auto [x, y] = layout_.to_pixels(cx, cy);
  return {static_cast<float>(x - u(w) / 2), static_cast<float>(y - u(h) / 2), u(w), u(h)};
}

void Painter::fill(const Box2& b, Rgba c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{b.x, b.y, b.w, b.h};
  SDL_RenderFillRectF(renderer_, &r);
}

// A fan of triangles around the centre, with eight segments to each corner.
void Painter::rounded(const Box2& b, float radius, Rgba c) {
  // A radius above half the shorter side would make the corner arcs cross; a box of 100 x 40 caps
  // it at 20, which gives a pill.
  radius = std::min({radius, b.w / 2, b.h / 2});
  if (radius < 1) {
    fill(b, c);
    return;
  }
  constexpr int kSegments = 8;
  const SDL_Color colour{c.r, c.g, c.b, c.a};
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({{b.x + b.w / 2, b.y + b.h / 2}, colour, {0, 0}});
  // Arc centres in the order the angle sweeps: y grows downwards, so 0 to 90 degrees is the
  // bottom-right corner, then come bottom-left, top-left and top-right. In another order the
  // outline would cross itself.
  const float cx[4] = {b.x + b.w - radius, b.x + radius, b.x + radius, b.x + b.w - radius};
  const float cy[4] = {b.y + b.h - radius, b.y + b.h - radius, b.y + radius, b.y + radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kSegments; ++i) {
      const double a = (corner * 90.0 + i * 90.0 / kSegments) * M_PI / 180.0;
      vertices_.push_back({{cx[corner] + radius * static_cast<float>(std::cos(a)),
                            cy[corner] + radius * static_cast<float>(std::sin(a))},
                           colour,
                           {0, 0}});
    }
  // Vertex 0 is the centre, which leaves 4 x 9 = 36 points on the rim. The modulo closes the fan:
  // i = 35 gives the triangle 0, 36, 1.
  const int n = static_cast<int>(vertices_.size()) - 1;
  for (int i = 0; i < n; ++i) {
    indices_.push_back(0);
    indices_.push_back(1 + i);
    indices_.push_back(1 + (i + 1) % n);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void Painter::button(const Box2& b, std::string_view label, bool primary, bool lit) {
  const Rgba face = primary ? (lit ? Rgba{245, 142, 66, 255} : Rgba{232, 118, 38, 255})
                            : (lit ? Rgba{236, 228, 216, 255} : Rgba{226, 214, 198, 255});
  rounded(b, u(14), face);
  constexpr double kSize = 21;
  const float y = b.y + (b.h - line_height(kSize)) / 2;
  text(label, kSize, b.x + b.w / 2, y, HAlign::kCenter, primary ? Rgba{255, 255, 255, 255} : Rgba{64, 44, 32, 255});
}

float Painter::text(std::string_view s, double size, float x, float y, HAlign align, Rgba c) {
  const TextCache::Line& l = texts_.line(slot_, px(size), s);
  if (!l.texture) return 0;
  const float w = static_cast<float>(l.w);
  const float left = align == HAlign::kCenter ? x - w / 2 : align == HAlign::kRight ? x - w : x;
  // The texture comes from the cache and keeps its modulation between draws, so colour, alpha and
  // blend mode are set anew each time.
  SDL_SetTextureColorMod(l.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(l.texture, c.a);
  SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{std::round(left), std::round(y), w, static_cast<float>(l.h)};
  SDL_RenderCopyF(renderer_, l.texture, nullptr, &dst);
  return w;
}

float Painter::text_width(std::string_view s, double size) {
  return static_cast<float>(texts_.width(slot_, px(size), s));
}

float Painter::line_height(double size) { return static_cast<float>(texts_.line_skip(slot_, px(size))); }

std::vector<std::string> Painter::wrap(std::string_view s, double size, float max_w) {
  const int p = px(size);
  // Pieces are measured at the same pixel size text() draws with, so a line that fits here also
  // fits on screen.
  return wrap_text(hash_to_newlines(s), max_w, [&](std::string_view piece) { return texts_.width(slot_, p, piece); });
}

}  // namespace bungeo::sdl
