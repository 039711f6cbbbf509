/*
 * Looks up prices at the current levels and compares them with global.m; one price within reach is
 * enough for a yes.
 */
#include "ui/badge.h"

#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

bool upgrade_affordable(const Global& global) {
  const double m = global.m;
  return real_ge(m, at_level(arraybreadev, global.bread)) || real_ge(m, at_level(arraybreadmp, global.breadmp)) ||
         real_ge(m, at_level(arraybreaalba, global.breadalba)) || real_ge(m, at_level(arraybreadch, global.breadch));
}

bool card_affordable(const Global& global) {
  const double m = global.m;
  return real_ge(m, at_level(arrays0, global.s_0)) || real_ge(m, at_level(arrays1, global.s_1)) ||
         real_ge(m, at_level(arrays2, global.s_2)) || real_ge(m, at_level(arrays3, global.s_3)) ||
         real_ge(m, at_level(arrays4, global.s_4));
}

// Strict, unlike the two checks above: holding exactly the price gives false here but true there.
bool skin_affordable(const Global& global) { return real_gt(global.m, at_level(arrayskin, global.skin)); }

void draw_badge(World& w, Canvas& canvas, double x, double y) {
  // For a button at (240, 668) the sprite lands at (130, 602).
  canvas.draw_sprite(w.sprite("spr_buy_ok"), 0, x + kBadgeDx, y + kBadgeDy);
}

}  // namespace bungeo
