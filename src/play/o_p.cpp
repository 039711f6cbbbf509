#include "play/o_p.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/field_layers.h"

namespace bungeo {

void o_p::on_create() {
  set_sprite("spr_p");
  depth = field_depth::kBread;
  Random& r = world().random();
  set_direction(r.irandom_range(45, 135));
  // 5.0 to 16.0 in steps of 0.1; the whole part is drawn first, so that a seed replays alike everywhere.
  const double whole = r.irandom(10);
  const double tenths = r.irandom(10);
  set_speed(5 + whole + tenths / 10);
  gravity = 0.5;
  gravity_direction = 270;
  nBlurCreate(*this, blur_);
  global.fish += 1;
  // Any bread kind developed so far.
  image_index = r.irandom(global.bread);
  image_speed = 0;
  alarm[0] = kLifetime;
  collide_with(kind::o_q);
}

void o_p::on_begin_step() { nBlurBeginStep(*this, blur_); }

void o_p::on_step() {
  // It spins faster the faster it flies.
  image_angle += speed();
  if (real_gt(y, kFloor)) destroy();
}

void o_p::on_end_step() { nBlurEndStep(*this, blur_); }

void o_p::on_alarm(int n) {
  if (n == 0) destroy();
}

// In every frame of overlap, so a bread deep in the wall may turn back and forth until it leaves.
void o_p::on_collision(Entity& other) {
  if (other.kind() == kind::o_q) set_hspeed(-hspeed());
}

void o_p::on_draw(Canvas& canvas) { nBlurDraw(*this, blur_, canvas); }

}  // namespace bungeo
