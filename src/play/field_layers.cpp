#include "play/field_layers.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

void o_back::on_create() {
  set_sprite("spr_back");
  depth = field_depth::kBackground;
  image_speed = 0;
  image_index = global.back_h;
}

void o_back::on_draw(Canvas& canvas) { draw_self(canvas); }

void o_q::on_create() {
  set_sprite("spr_q");
  depth = field_depth::kBoundary;
  image_speed = 0;
  image_index = global.back_h;
}

void o_money::on_create() {
  set_sprite("spr_money");
  depth = field_depth::kPanel;
  image_speed = 0;
}

// The view never scrolls, so the panel's place on the screen is its place in the room.
void o_money::on_end_step() {
  x = xstart;
  y = ystart;
}

void o_tu::on_create() {
  set_sprite("spr_tu");
  depth = field_depth::kHint;
}

void o_tu::on_step() {
  if (real_gt(global.ck, 60)) destroy();
}

void object30::on_create() {
  set_sprite("spr_object30");
  depth = field_depth::kDecoration;
}

void object30::on_draw(Canvas& canvas) { draw_self(canvas); }

}  // namespace bungeo
