/*
 * Holds a home position and a flash strength from creation: a press shifts the bread off home and
 * relights the flash, a release puts it back, and an alarm ends it.
 */
#include "play/o_bread_s0.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/field_layers.h"

namespace bungeo {

namespace {
// The flash covers the field above the banner strip.
constexpr double kFieldWidth = 480;
constexpr double kFieldHeight = 750;
constexpr double kJump = 16;
}  // namespace

// Levels 3 and 2 give 60 * (3 + 4 + 2) = 540 frames.
double giant_bread_lifetime(double s_0, double s_4) { return 60 * (s_0 + 4 + s_4); }

void o_bread_s0::on_create() {
  set_sprite("spr_bread_s0");
  depth = field_depth::kGiantBread;
  xx = x;
  yy = y;
  // The levels are read once, here; a later change does not alter this bread's life.
  alarm[0] = giant_bread_lifetime(global.s_0, global.s_4);
  e = 1;
  nBlurCreate(*this, blur_);
}

void o_bread_s0::on_step() {
  if (real_gt(e, 0)) e -= 0.05;  // the flash fades in 20 frames
}

void o_bread_s0::on_alarm(int n) {
  if (n == 0) destroy();
}

void o_bread_s0::on_press_anywhere() {
  // Counted from home, so repeated presses do not add up.
  x = xx - kJump;
  y = yy - kJump;
  e = 1;
}

void o_bread_s0::on_release_anywhere() {
  x = xx;
  y = yy;
}

void o_bread_s0::on_draw(Canvas& canvas) {
  canvas.set_blend_mode(BlendMode::kAdd);
  canvas.draw_sprite_ext(world().sprite("spr_e_0"), 0, 0, 0, kFieldWidth, kFieldHeight, 0, kWhite, e);
  // Without this reset the bread too would be drawn additively.
  canvas.set_blend_mode(BlendMode::kNormal);
  nBlurDraw(*this, blur_, canvas);
}

void o_bread_s0::fields(FieldSink& sink) const {
  sink.field("xx", xx);
  sink.field("yy", yy);
  sink.field("e", e);
}

}  // namespace bungeo
