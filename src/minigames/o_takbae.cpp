#include "minigames/o_takbae.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "minigames/payouts.h"

namespace bungeo {

namespace {
constexpr double kUp = 90, kDown = 270, kRight = 0;
}  // namespace

void o_takbae::on_create() {
  set_sprite("spr_takbae");
  image_speed = 0;
  depth = side_depth::kBox;
  set_direction(kUp);
  set_speed(1);
  alarm[kTopAlarm] = kLeg;
  yy = y;
}

void o_takbae::on_alarm(int n) {
  if (n == kTopAlarm) {
    set_direction(kDown);
    set_speed(1);
    alarm[kBottomAlarm] = kLeg;
    // Never drifts higher than one leg above its start.
    if (real_gt(yy - y, kLeg)) y = yy;
  } else if (n == kBottomAlarm) {
    set_direction(kUp);
    set_speed(1);
    alarm[kTopAlarm] = kLeg;
  }
}

// Any press collects it, whether or not a menu is up; without one the same press is also a tap.
void o_takbae::on_press_anywhere() {
  global.m += delivery_payout(global);
  world().create(kind::object46, 0, 0);
  destroy();
}

void o_takbae::fields(FieldSink& sink) const { sink.field("yy", yy); }

void object46::on_create() {
  set_sprite("spr_object46");
  image_speed = 0;
  depth = side_depth::kLabel;
  x = kX;
  y = kY;
  alarm[0] = kFlyAfter;
}

void object46::on_step() { y -= (y - kRiseTo) / 10; }

void object46::on_alarm(int n) {
  if (n != 0) return;
  set_direction(kRight);
  set_speed(kFlySpeed);
}

}  // namespace bungeo
