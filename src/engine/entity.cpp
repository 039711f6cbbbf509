#include "engine/entity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/world.h"

namespace bungeo {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

double wrap_degrees(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360.0 : d;
}
}  // namespace

void Entity::update_parts_from_speed() {
  hspeed_ = speed_ * std::cos(direction_ * kDegToRad);
  vspeed_ = -speed_ * std::sin(direction_ * kDegToRad);
}

void Entity::update_speed_from_parts() {
  speed_ = std::hypot(hspeed_, vspeed_);
  if (speed_ != 0) direction_ = wrap_degrees(std::atan2(-vspeed_, hspeed_) / kDegToRad);
}

void Entity::set_speed(double s) {
  speed_ = s;
  update_parts_from_speed();
}

void Entity::set_direction(double d) {
  direction_ = wrap_degrees(d);
  update_parts_from_speed();
}

void Entity::set_hspeed(double h) {
  hspeed_ = h;
  update_speed_from_parts();
}

void Entity::set_vspeed(double v) {
  vspeed_ = v;
  update_speed_from_parts();
}

void Entity::motion_add(double dir, double amount) {
  hspeed_ += amount * std::cos(dir * kDegToRad);
  vspeed_ -= amount * std::sin(dir * kDegToRad);
  update_speed_from_parts();
}

void Entity::destroy() { world_->destroy(*this); }

void Entity::set_sprite(const std::string& name) { sprite_index = world_->sprite(name); }

int Entity::frame_count() const {
  const SpriteInfo* s = world_->sprites().get(sprite_index);
  return s ? s->frames : 0;
}

bool Entity::has_mask() const {
  const SpriteInfo* s = world_->sprites().get(sprite_index);
  return s && s->mask.right > s->mask.left && image_xscale != 0 && image_yscale != 0;
}

Box Entity::bbox() const {
  const SpriteInfo* s = world_->sprites().get(sprite_index);
  if (!s) return {x, y, x, y};
  const double l = (s->mask.left - s->xorigin) * image_xscale;
  const double r = (s->mask.right - s->xorigin) * image_xscale;
  const double t = (s->mask.top - s->yorigin) * image_yscale;
  const double b = (s->mask.bottom - s->yorigin) * image_yscale;
  if (image_angle == 0) return {x + std::min(l, r), y + std::min(t, b), x + std::max(l, r), y + std::max(t, b)};
  double c, sn;
  turn(c, sn);
  Box box{1e300, 1e300, -1e300, -1e300};
  for (double a : {l, r})
    for (double bb : {t, b}) {
      const double px = x + a * c + bb * sn;
      const double py = y - a * sn + bb * c;
      box.left = std::min(box.left, px), box.right = std::max(box.right, px);
      box.top = std::min(box.top, py), box.bottom = std::max(box.bottom, py);
    }
  return box;
}

void Entity::turn(double& c, double& s) const {
  // The sign compared too, so that -0 keeps its own sine; a NaN angle never matches.
  if (image_angle != turn_angle_ || std::signbit(image_angle) != std::signbit(turn_angle_)) {
    turn_angle_ = image_angle;
    turn_c_ = std::cos(image_angle * kDegToRad);
    turn_s_ = std::sin(image_angle * kDegToRad);
  }
  c = turn_c_, s = turn_s_;
}

namespace {
// An entity's mask with its transform worked out once, for testing many points.
struct MaskProbe {
  const SpriteInfo* s;
  double x, y, c = 1, sn = 0, ixs, iys;
  bool turned;
  MaskProbe(const SpriteInfo* info, const Entity& e)
      : s(info), x(e.x), y(e.y), ixs(1 / e.image_xscale), iys(1 / e.image_yscale), turned(e.image_angle != 0) {
    e.turn(c, sn);
  }
  bool hit(double px, double py) const {
    double dx = px - x, dy = py - y;
    if (turned) {
      const double a = dx * c - dy * sn;
      const double b = dx * sn + dy * c;
      dx = a, dy = b;
    }
    const double u = dx * ixs + s->xorigin;
    const double v = dy * iys + s->yorigin;
    // A rectangle may reach beyond the picture (the shop's carousels take presses over the whole
    // band of their pages); only the bits of an alpha mask are bound to it.
    if (s->mask.kind == Mask::Kind::kRect)
      return u >= s->mask.left && u < s->mask.right && v >= s->mask.top && v < s->mask.bottom;
    if (u < 0 || v < 0) return false;
    return s->mask.test(static_cast<int>(u), static_cast<int>(v), s->width);
  }
  // Whether any point of the canvas rectangle [x0, x1] x [y0, y1] may hit the mask. The map to
  // mask units is linear, so the corners bound it; one unit of margin on each side covers the
  // rounding of the points' own arithmetic. Never false where `hit` is true for a point inside.
  bool may_hit(double x0, double y0, double x1, double y1) const {
    double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
    for (double px : {x0, x1})
      for (double py : {y0, y1}) {
        double dx = px - x, dy = py - y;
        if (turned) {
          const double a = dx * c - dy * sn;
          const double b = dx * sn + dy * c;
          dx = a, dy = b;
        }
        const double u = dx * ixs + s->xorigin, v = dy * iys + s->yorigin;
        umin = std::min(umin, u), umax = std::max(umax, u);
        vmin = std::min(vmin, v), vmax = std::max(vmax, v);
      }
    if (umax < 0 || vmax < 0) return false;
    // Beyond any mask's reach; clamping keeps the integer conversion defined.
    static constexpr double kFar = 1 << 30;
    const auto unit = [](double w) { return static_cast<int>(std::floor(std::clamp(w, -kFar, kFar))); };
    return s->mask.any(unit(umin) - 1, unit(vmin) - 1, unit(umax) + 1, unit(vmax) + 1);
  }
};
constexpr int kMaxSamples = 80;

// Whether a point of the grid block xs[i0..i1) x ys[j0..j1) hits both masks. A flying bread rarely
// touches the wall, so a block is rejected as soon as either mask has no set unit under it, and
// split in four until it is small enough to test point by point: only the points near both masks'
// edges are ever tested.
bool any_shared_point(const MaskProbe& p1, const MaskProbe& p2, const double* xs, const double* ys, int i0, int i1,
                      int j0, int j1) {
  const double x0 = xs[i0], x1 = xs[i1 - 1], y0 = ys[j0], y1 = ys[j1 - 1];
  if (!p1.may_hit(x0, y0, x1, y1) || !p2.may_hit(x0, y0, x1, y1)) return false;
  if ((i1 - i0) * (j1 - j0) <= 16) {
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i)
        if (p1.hit(xs[i], ys[j]) && p2.hit(xs[i], ys[j])) return true;
    return false;
  }
  const int im = i1 - i0 > 1 ? (i0 + i1) / 2 : i1, jm = j1 - j0 > 1 ? (j0 + j1) / 2 : j1;
  for (const auto& [a0, a1] : {std::pair{i0, im}, std::pair{im, i1}})
    for (const auto& [b0, b1] : {std::pair{j0, jm}, std::pair{jm, j1}})
      if (a0 < a1 && b0 < b1 && any_shared_point(p1, p2, xs, ys, a0, a1, b0, b1)) return true;
  return false;
}
}  // namespace

bool Entity::contains_point(double px, double py) const {
  if (!has_mask()) return false;
  return MaskProbe(world_->sprites().get(sprite_index), *this).hit(px, py);
}

bool Entity::overlaps(const Entity& o) const {
  if (!has_mask() || !o.has_mask()) return false;
  const Box a = bbox(), b = o.bbox();
  const double l = std::max(a.left, b.left), r = std::min(a.right, b.right);
  const double t = std::max(a.top, b.top), bt = std::min(a.bottom, b.bottom);
  if (l >= r || t >= bt) return false;
  const SpriteInfo* s1 = world_->sprites().get(sprite_index);
  const SpriteInfo* s2 = world_->sprites().get(o.sprite_index);
  const bool plain = s1->mask.kind == Mask::Kind::kRect && s2->mask.kind == Mask::Kind::kRect && image_angle == 0 &&
                     o.image_angle == 0;
  if (plain) return true;
  // Sample the shared area on a grid of at most 64 x 64 points, at the centres of its cells.
  const MaskProbe p1(s1, *this), p2(s2, o);
  // Most breads fly where the wall has nothing: one look-up each answers before any point.
  if (!p1.may_hit(l, t, r, bt) || !p2.may_hit(l, t, r, bt)) return false;
  const double sx = std::max(1.0, (r - l) / 64), sy = std::max(1.0, (bt - t) / 64);
  // The points' coordinates, added up as a row and a column of the grid are walked.
  std::array<double, kMaxSamples> xs, ys;
  int nx = 0, ny = 0;
  for (double px = l + sx / 2; px < r && nx < kMaxSamples; px += sx) xs[nx++] = px;
  for (double py = t + sy / 2; py < bt && ny < kMaxSamples; py += sy) ys[ny++] = py;
  if (nx == kMaxSamples || ny == kMaxSamples) {
    // Rounding never makes a grid this long, but the whole grid is the answer if it did.
    for (double py = t + sy / 2; py < bt; py += sy)
      for (double px = l + sx / 2; px < r; px += sx)
        if (p1.hit(px, py) && p2.hit(px, py)) return true;
    return false;
  }
  // A sliver of overlap narrower than half a cell holds no sample point.
  if (nx == 0 || ny == 0) return false;
  // A bread deep in the wall hits at the grid's middle point: one test instead of a descent.
  if (p1.hit(xs[nx / 2], ys[ny / 2]) && p2.hit(xs[nx / 2], ys[ny / 2])) return true;
  return any_shared_point(p1, p2, xs.data(), ys.data(), 0, nx, 0, ny);
}

void Entity::draw_self(Canvas& canvas) const {
  canvas.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

}  // namespace bungeo
