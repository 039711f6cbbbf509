#include "popups/o_bread_up.h"

#include <cmath>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "popups/popup_family.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kRollWins = 49;
}  // namespace

void o_bread_up::on_create() {
  set_sprite("spr_bread_up");
  depth = ui_depth::kPopup;
  alarm[0] = kShakeTicks;
  image_index = global.bread;  // the current kind
  image_speed = 0;
  image_alpha = 0;
  xx = x;
  yy = y;
  des = 0;
  go = 0;
  nBlurCreate(*this, blur_);
  image_blend = kBlack;  // a silhouette until the reveal
  set_kind_alpha(world(), kind::o_paper, 0);
  set_kind_alpha(world(), kind::o_ok, 0);
  set_kind_alpha(world(), kind::o_money, 0);
  a = 0;
}

void o_bread_up::on_destroy() {
  set_kind_alpha(world(), kind::o_paper, 1);
  set_kind_alpha(world(), kind::o_ok, 1);
  set_kind_alpha(world(), kind::o_money, 1);
}

void o_bread_up::on_alarm(int n) {
  if (n != 0) return;
  if (real_lt(go, kFullShake)) {
    go += 2;
    alarm[0] = kShakeTicks;
  } else {
    reveal();
  }
}

void o_bread_up::reveal() {
  x = xx;
  y = yy;
  if (real_le(a, kRollWins)) {
    image_blend = kWhite;
    for (int i = 0; i < kSparkles; ++i) world().create(kind::o_up_p, xx, yy);
  } else {
    image_blend = kFailure;
  }
}

void o_bread_up::on_step() {
  if (!truthy(des) && real_lt(image_alpha, 1)) image_alpha += 0.1;
  if (truthy(des)) {
    image_xscale -= 0.1;
    image_yscale -= 0.1;
    if (real_le(image_xscale, 0)) {
      destroy();
      return;
    }
  }
  if (in_suspense()) {
    // A new place every frame, up to go / 2 away from home on each axis.
    const double half = std::floor(go / 2);
    x = xx + world().random().irandom(go) - half;
    y = yy + world().random().irandom(go) - half;
  }
}

void o_bread_up::on_press_anywhere() {
  if (in_suspense())
    go = kFullShake;  // the reveal comes at the next firing of alarm 0
  else
    des = 1;
}

void o_bread_up::on_draw(Canvas& canvas) {
  nBlurDraw(*this, blur_, canvas);
  // The roll sets no drawing state of its own: it takes whatever the last draw left. A small tag of
  // its own at the corner keeps it readable over the field.
  canvas.draw_sprite(world().sprite("spr_roll_card"), 0, 0, 0);
  canvas.draw_text(0, 0, num_text(std::floor(a)));
}

void o_bread_up::fields(FieldSink& sink) const {
  sink.field("xx", xx);
  sink.field("yy", yy);
  sink.field("des", des);
  sink.field("go", go);
  sink.field("a", a);
}

void o_up_p::on_create() {
  set_sprite("spr_up_p");
  depth = ui_depth::kPopupSparkle;
  set_direction(world().random().irandom(360));
  set_speed(world().random().irandom_range(2, 5));
  image_xscale = 3;
  image_yscale = 3;
}

void o_up_p::on_step() {
  image_angle += speed();
  image_xscale -= 0.05;
  image_yscale -= 0.05;
  if (real_le(image_xscale, 0)) destroy();
}

}  // namespace bungeo
