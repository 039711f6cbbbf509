/*
 * Turns settled swipes into page changes and draws the items around the current page. The offset
 * is shared through o_mouse's mu and global.mouse: reset_swipe clears both, turn_page consumes mu,
 * and draw_carousel only reads global.mouse.
 */
#include "ui/carousel.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "ui/o_mouse.h"

namespace bungeo {

namespace {
constexpr double kNeighbourScale = 0.8;
}  // namespace

void reset_swipe(World& w) {
  Global& global = global_of(w);
  global.mouse = 0;
  // The tracker rebuilds global.mouse from mu in its step, so clearing global.mouse alone would
  // not last.
  w.each<o_mouse>([](o_mouse& m) { m.mu = 0; });
}

bool turn_page(World& w, double& page, double last_page) {
  const double before = page;
  bool crossed = false;
  if (o_mouse* m = w.first<o_mouse>(); m && real_gt(std::abs(m->mu), kPageTurn)) {
    page -= m->mu > 0 ? 1 : -1;
    w.each<o_mouse>([](o_mouse& t) { t.mu = 0; });
    crossed = true;
  }
  page = std::clamp(page, 0.0, last_page);
  // At page 0 with mu 200, page becomes -1, clamps back to 0 and gives false, though mu is spent.
  return crossed && real_ne(page, std::clamp(before, 0.0, last_page));
}

void draw_carousel(Canvas& canvas, const Entity& carousel, double last_page) {
  const Global& global = global_of(carousel.world());
  const int sprite = carousel.sprite_index;
  const double i = carousel.image_index, s = carousel.image_xscale;
  const double x = carousel.x, y = carousel.y;
  for (int d : {2, 1, -1, -2}) {
    const double k = i + d;
    if (real_lt(k, 0) || real_gt(k, last_page)) continue;
    canvas.draw_sprite_ext(sprite, k, x + kItemSpacing * d + global.mouse, y, kNeighbourScale * s, kNeighbourScale * s,
                           0, kWhite, 1);
  }
  canvas.draw_sprite_ext(sprite, i, x + global.mouse, y, s, s, 0, kWhite, 1);
}

}  // namespace bungeo
