/*
 * Two values run this popup: the x-scale decides when the text shows and a press counts, and des
 * turns growth into closing.
 */
#include "popups/o_breadshop_p.h"

#include <cmath>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kGoneAt = 0.2;
constexpr double kBreadsPerStore = 30;
constexpr double kTextX = 240, kTextY = 496;
}  // namespace

std::string payout_text(const Global& global) {
  // A table value of 10 with breadch 2 gives 10 * 2 * 30 = 600, floored before it is formatted.
  return hundreds_text(std::floor(at_level(arraybreadm, global.bread) * global.breadch * kBreadsPerStore)) + "원";
}

void o_breadshop_p::on_create() {
  set_sprite("spr_breadshop_p");
  depth = ui_depth::kPopup;
  image_xscale = 0;
  image_yscale = 0;
  des = 0;
}

void o_breadshop_p::on_step() {
  if (!truthy(des) && real_lt(image_xscale, 1)) {
    // A tenth of the remaining gap each frame: 0.1, 0.19, 0.271, slowing towards 1 without
    // overshooting.
    image_xscale += (1 - image_xscale) / 10;
    image_yscale = image_xscale;
  }
  if (truthy(des)) {
    image_xscale -= 0.1;  // sideways only: the height stays
    // From full width this takes 8 frames; closed at 0.718, it takes 6.
    if (real_le(image_xscale, kGoneAt)) destroy();
  }
}

void o_breadshop_p::on_press_anywhere() {
  if (real_gt(image_xscale, kShownFrom)) des = 1;
}

void o_breadshop_p::on_draw(Canvas& canvas) {
  draw_self(canvas);
  // The text does not scale with the sprite, so it goes as soon as closing starts.
  if (!real_gt(image_xscale, kShownFrom) || truthy(des)) return;
  // No colour or alpha of its own: the text takes those in force.
  canvas.set_font("font0");
  canvas.set_halign(HAlign::kCenter);
  canvas.draw_text(kTextX, kTextY, payout_text(global));
}

void o_breadshop_p::fields(FieldSink& sink) const { sink.field("des", des); }

}  // namespace bungeo
