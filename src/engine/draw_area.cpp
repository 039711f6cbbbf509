#include "engine/draw_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/world.h"

namespace bungeo {

namespace {
bool full_alpha(double a) { return std::lround(std::clamp(a, 0.0, 1.0) * 255) == 255; }
bool upright(double rotation) { return std::fmod(rotation, 360) == 0; }

// The box around the rectangle [l, r] x [t, b] (relative to the pivot (x, y)) turned by
// `rotation` degrees counter-clockwise on the screen.
Area turned(double x, double y, double l, double t, double r, double b, double rotation) {
  const double a = -rotation * std::numbers::pi / 180;  // clockwise on a screen whose y grows down
  const double c = std::cos(a), s = std::sin(a);
  Area out{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
           std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const double px : {l, r})
    for (const double py : {t, b}) {
      const double qx = x + px * c - py * s, qy = y + px * s + py * c;
      out.left = std::min(out.left, qx), out.right = std::max(out.right, qx);
      out.top = std::min(out.top, qy), out.bottom = std::max(out.bottom, qy);
    }
  // Room for the rounding of the turn.
  out.left -= 1, out.top -= 1, out.right += 1, out.bottom += 1;
  return out;
}
}  // namespace

bool sprite_piece(const SpriteDraw& d, const SpriteInfo& info, SpritePiece& piece) {
  return sprite_piece(d, info, info.trim(d.frame), piece);
}

bool draws_pieces(const SpriteDraw& d, const SpriteInfo& info) {
  return info.pieces_of(d.frame) && upright(d.rotation) && d.xscale > 0 && d.yscale > 0;
}

bool sprite_piece(const SpriteDraw& d, const SpriteInfo& info, const FrameRect& trim, SpritePiece& piece) {
  Area r{static_cast<double>(trim.left), static_cast<double>(trim.top), static_cast<double>(trim.right),
         static_cast<double>(trim.bottom)};
  if (!d.part) {
    piece.rect = r;
    piece.ox = info.xorigin - r.left, piece.oy = info.yorigin - r.top;
    return !r.empty();
  }
  // A part draw puts the part's top-left corner at the position; what lies outside the frame is empty.
  r.left = std::max({r.left, 0.0, d.left}), r.top = std::max({r.top, 0.0, d.top});
  r.right = std::min({r.right, static_cast<double>(info.width), d.left + d.width});
  r.bottom = std::min({r.bottom, static_cast<double>(info.height), d.top + d.height});
  piece.rect = r;
  piece.ox = d.left - r.left, piece.oy = d.top - r.top;
  return !r.empty();
}

Area piece_area(const SpriteDraw& d, const SpritePiece& piece) {
  const double ax = std::abs(d.xscale), ay = std::abs(d.yscale);
  const double qw = piece.rect.right - piece.rect.left, qh = piece.rect.bottom - piece.rect.top;
  // Mirroring moves the position's point to the other side of the picture.
  const double lx = (d.xscale >= 0 ? piece.ox : qw - piece.ox) * ax;
  const double ly = (d.yscale >= 0 ? piece.oy : qh - piece.oy) * ay;
  if (upright(d.rotation)) return {d.x - lx, d.y - ly, d.x - lx + qw * ax, d.y - ly + qh * ay};
  return turned(d.x, d.y, -lx, -ly, qw * ax - lx, qh * ay - ly, d.rotation);
}

DrawBox sprite_box(const SpriteDraw& d, const SpriteInfo* info) {
  SpritePiece piece;
  if (!info || d.alpha <= 0 || d.xscale == 0 || d.yscale == 0 || !sprite_piece(d, *info, piece)) return {};
  DrawBox box{piece_area(d, piece), false};
  box.covers =
      info->frame_opaque(d.frame) && d.mode == BlendMode::kNormal && full_alpha(d.alpha) && upright(d.rotation);
  return box;
}

DrawBox text_box(const TextDraw& d, double width, double size) {
  if (d.alpha <= 0 || d.text.empty()) return {};
  const double lines = 1 + static_cast<double>(std::count(d.text.begin(), d.text.end(), '\n'));
  // Any alignment, the font's side bearing, and lines up to twice the size apart.
  const double ax = std::abs(d.xscale), ay = std::abs(d.yscale);
  const double l = -(width + size) * ax, r = (width + size) * ax, t = -size * ay, b = (lines * 2 + 1) * size * ay;
  if (upright(d.rotation)) return {{d.x + l, d.y + t, d.x + r, d.y + b}, false};
  const double reach = std::hypot(std::max(-l, r), std::max(-t, b));
  return {{d.x - reach, d.y - reach, d.x + reach, d.y + reach}, false};
}

DrawBox rect_box(const RectDraw& d) {
  if (d.alpha <= 0) return {};
  DrawBox box{{std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2)}, false};
  box.covers = !d.outline && d.mode == BlendMode::kNormal && full_alpha(d.alpha) && d.x1 < d.x2 && d.y1 < d.y2;
  return box;
}

std::vector<bool> hidden_draws(const std::vector<DrawBox>& boxes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<bool> hidden(boxes.size(), false);
  std::vector<Area> covers;  // what later draws paint over, each less its edge
  for (size_t i = boxes.size(); i-- > 0;) {
    const DrawBox& b = boxes[i];
    const Area on{std::max(b.area.left, 0.0), std::max(b.area.top, 0.0), std::min(b.area.right, kRoomWidth),
                  std::min(b.area.bottom, kRoomHeight)};
    if (on.empty()) {
      hidden[i] = true;
      continue;
    }
    for (const Area& c : covers)
      if (c.left <= on.left && c.top <= on.top && c.right >= on.right && c.bottom >= on.bottom) {
        hidden[i] = true;
        break;
      }
    if (hidden[i] || !b.covers) continue;
    // An edge at or past the canvas's edge lets nothing through on the canvas.
    covers.push_back({b.area.left <= 0 ? -kInf : b.area.left + 1, b.area.top <= 0 ? -kInf : b.area.top + 1,
                      b.area.right >= kRoomWidth ? kInf : b.area.right - 1,
                      b.area.bottom >= kRoomHeight ? kInf : b.area.bottom - 1});
  }
  return hidden;
}

}  // namespace bungeo
