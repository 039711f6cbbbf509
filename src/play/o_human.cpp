#include "play/o_human.h"

#include <iterator>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/field_layers.h"

namespace bungeo {

namespace {
// Four looks of customer, taken in turn rather than drawn, so that the looks use no random numbers.
constexpr const char* kLooks[] = {"spr_human", "spr_human_b", "spr_human_c", "spr_human_d"};
}  // namespace

void o_human::on_create() {
  set_sprite(kLooks[id() % std::size(kLooks)]);
  depth = field_depth::kCustomer;
  Random& r = world().random();
  image_yscale = r.random_range(0.8, 1);
  const bool walks_left = real_gt(x, 240);
  set_direction(walks_left ? 180 : 0);
  set_speed(r.random_range(3, 5));
  if (!walks_left) image_xscale = -1;  // the art faces left
  a = 0;
  alarm[0] = r.irandom_range(60, 120);
}

// Takes three breads when three are out; otherwise tries again a little later. A retry of 0 frames
// never fires, and that customer leaves empty-handed whatever is thrown afterwards.
void o_human::on_alarm(int n) {
  if (n != 0) return;
  if (real_gt(global.fish, 2)) {
    a = 0.1;
    global.fish -= 3;
  } else {
    alarm[0] = world().random().irandom_range(0, 10);
  }
}

void o_human::on_step() {
  if (real_lt(x, kLeftEnd) || real_gt(x, kRightEnd)) {
    destroy();
    return;
  }
  if (real_ne(a, 0) && real_lt(a, 1)) a += 0.1;
}

void o_human::on_draw(Canvas& canvas) {
  draw_self(canvas);
  // The bag hangs at the customer's side: 17 units left of x walking left, 15 walking right.
  canvas.draw_sprite_ext(world().sprite("spr_bread_human"), 0, x - (image_xscale + 16), y, image_xscale * a, a, 0,
                         kWhite, 1);
}

void o_human::fields(FieldSink& sink) const { sink.field("a", a); }

}  // namespace bungeo
