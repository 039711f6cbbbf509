#include "ending/o_ending.h"

#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

namespace {
// The night sky at the scroll's edges, behind it once it has risen past.
constexpr Color kSky{38, 36, 72};
}  // namespace

void o_ending::on_create() {
  set_sprite("spr_ending");
  image_speed = 0;
  x = 0;
  y = kStartY;
  nope = 0;
}

double o_ending::scroll_height() const {
  const SpriteInfo* s = world().sprites().get(sprite_index);
  return s ? s->height : 0;
}

// It never stops. When the story has come to its end, the quit dialog unfolds under its last
// card, once.
void o_ending::on_step() {
  y -= kRise;
  if (!truthy(nope) && real_le(y + scroll_height(), kNopeAtBottom)) {
    nope = 1;
    world().create(kind::o_ending_nope, kRoomWidth / 2, kNopeY);
  }
}

void o_ending::on_back_key() { world().restart_game(); }

void o_ending::on_draw(Canvas& canvas) {
  canvas.set_colour(kSky);
  canvas.set_alpha(1);
  canvas.draw_rectangle(0, 0, kRoomWidth, kRoomHeight, false);
  draw_self(canvas);
}

void o_ending_nope::on_create() {
  set_sprite("spr_ending_nope");
  depth = kDepth;
  image_speed = 0;
  image_xscale = 0;
}

// 63 frames of unfolding, then whole in the next step.
void o_ending_nope::on_step() {
  if (real_lt(image_xscale, 0.96)) {
    image_xscale += (1 - image_xscale) / 20;
  } else {
    image_xscale = 1;
    if (real_eq(image_index, kNone)) image_index = kOpen;
  }
}

// A press dragged off the dialog keeps its highlight; only a release over it acts.
void o_ending_nope::on_held() { image_index = real_lt(world().mouse_x(), kSplitX) ? kQuitHeld : kStayHeld; }

void o_ending_nope::on_release() {
  if (real_lt(world().mouse_x(), kSplitX))
    world().end_game();
  else
    destroy();
}

void o_ending_nope::on_draw(Canvas& canvas) {
  canvas.set_colour(kBlack);
  canvas.set_alpha(kDim);
  canvas.draw_rectangle(0, 0, kRoomWidth, kRoomHeight, false);
  canvas.set_alpha(1);
  draw_self(canvas);
}

}  // namespace bungeo
