#include "engine/entity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
  const double c = std::cos(image_angle * kDegToRad), sn = std::sin(image_angle * kDegToRad);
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

namespace {
// An entity's mask with its transform worked out once, for testing many points.
struct MaskProbe {
  const SpriteInfo* s;
  double x, y, c, sn, ixs, iys;
  bool turned;
  MaskProbe(const SpriteInfo* info, const Entity& e)
      : s(info),
        x(e.x),
        y(e.y),
        c(std::cos(e.image_angle * kDegToRad)),
        sn(std::sin(e.image_angle * kDegToRad)),
        ixs(1 / e.image_xscale),
        iys(1 / e.image_yscale),
        turned(e.image_angle != 0) {}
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
};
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
  const bool plain = s1->mask.kind == Mask::Kind::kRect && s2->mask.kind == Mask::Kind::kRect &&
                     image_angle == 0 && o.image_angle == 0;
  if (plain) return true;
  // Sample the shared area on a grid of at most 64 x 64 points, at the centres of its cells.
  const MaskProbe p1(s1, *this), p2(s2, o);
  const double sx = std::max(1.0, (r - l) / 64), sy = std::max(1.0, (bt - t) / 64);
  for (double py = t + sy / 2; py < bt; py += sy)
    for (double px = l + sx / 2; px < r; px += sx)
      if (p1.hit(px, py) && p2.hit(px, py)) return true;
  return false;
}

void Entity::draw_self(Canvas& canvas) const {
  canvas.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

}  // namespace bungeo
