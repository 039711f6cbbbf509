#include "render/blur.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

namespace {

// A trail never reaches further back than this, so a jump across the room costs at most 1024 copies.
constexpr double kMaxTrail = 1024;

struct Copy {
  double x, y, rotation, alpha;
};

// Calls draw(copy) for each copy of the trail, farthest first; false when the entity is to be
// drawn plainly (it neither moved nor turned, or the effect is switched off).
template <class F>
bool for_each_copy(const Entity& e, const Blur& b, F&& draw) {
  const double dx = e.xprevious - e.x;
  const double dy = e.yprevious - e.y;
  const double distance = std::hypot(dx, dy);
  const double length = std::min(distance, kMaxTrail);
  const double turn = b._rotation;
  const Global& global = global_of(e.world());
  if (!real_gt(length + std::abs(turn), 0.5) || !truthy(global.nEngine)) return false;

  const double q = global.nBlurQuality;
  assert(q > 0 && "a blur quality of 0 or less would draw copies without end");
  const double moved = length / q;
  const double turned = std::abs(turn) / (2 * q);
  const double n = std::max(turned, moved);  // may have a fraction

  // The step runs from the current position back toward the previous one; a move of half a unit
  // or less leaves every copy on the spot, fanned out by the turn alone.
  double step_x = 0, step_y = 0;
  if (real_gt(moved, 0.5)) {
    const double step = moved / n * q;
    step_x = dx / distance * step;
    step_y = dy / distance * step;
  }
  const double turn_step = turn / n;
  // A trail shorter than two copies gives each copy more than the entity's own alpha (0.8 units:
  // one copy at 2.5 times); the alpha is passed on as it is and the target shows what it can.
  const double alpha = e.image_alpha / (n / 2);

  // i = n, n - 1, ... while i > 0: ceil(n) copies, the nearest one a fraction of a step away. The
  // test is tolerant like every comparison of the game, so that rounding noise on a whole n
  // (10.000000000000002) adds no extra copy on the current position.
  for (double k = 0; real_gt(n - k, 0); k += 1) {
    const double i = n - k;
    draw(Copy{e.x + i * step_x, e.y + i * step_y, e.image_angle + i * turn_step, alpha});
  }
  return true;
}

}  // namespace

void nBlurInit(Global& global) {
  global.nEngine = 1;
  global.nBlurQuality = 1;
}

void nBlurCreate(const Entity& e, Blur& b, int sprite) {
  b._rotation = 0;
  b.prev_rotation = 0;
  b.self_sprite = sprite >= 0 ? sprite : e.sprite_index;
}

void nBlurBeginStep(const Entity& e, Blur& b) { b.prev_rotation = e.image_angle; }

void nBlurEndStep(const Entity& e, Blur& b) { b._rotation = e.image_angle - b.prev_rotation; }

void nBlurDraw(const Entity& e, const Blur& b, Canvas& canvas) {
  const bool trail = for_each_copy(e, b, [&](const Copy& c) {
    canvas.draw_sprite_ext(b.self_sprite, e.image_index, c.x, c.y, e.image_xscale, e.image_yscale, c.rotation,
                           e.image_blend, c.alpha);
  });
  if (!trail)
    canvas.draw_sprite_ext(b.self_sprite, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                           e.image_blend, e.image_alpha);
}

void nBlurDraw2(const Entity& e, const Blur& b, Canvas& canvas, double zz) {
  const int overlay = e.world().sprite("spr_non");
  const bool trail = for_each_copy(e, b, [&](const Copy& c) {
    canvas.draw_sprite_ext(b.self_sprite, e.image_index, c.x, c.y, e.image_xscale, e.image_yscale, c.rotation,
                           e.image_blend, c.alpha);
    canvas.draw_sprite_ext(overlay, zz, c.x, c.y, e.image_xscale, e.image_yscale, c.rotation, e.image_blend, c.alpha);
  });
  if (!trail)
    canvas.draw_sprite_ext(b.self_sprite, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                           e.image_blend, e.image_alpha);
  // The overlay stands sharp on top of the trail, and over the plain picture alike.
  canvas.draw_sprite_ext(overlay, zz, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle, e.image_blend,
                         e.image_alpha);
}

}  // namespace bungeo
