#include "ending/o_end.h"

#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "engine/world.h"

namespace bungeo {

void o_end::on_create() {
  set_sprite("spr_end");
  depth = kDepth;
  des = 0;
  image_alpha = 0;
  x = kX;
  y = kY;
  image_speed = 0;
}

// The step comes after the pointer events, so a release acts on the part that was highlighted
// in the frame before.
void o_end::on_step() {
  if (real_lt(image_alpha, 1)) image_alpha += kFadeIn;
  const double mx = world().mouse_x(), my = world().mouse_y();
  if (contains_point(mx, my))
    image_index = real_lt(mx, kSplitX) ? kQuit : kStay;
  else
    image_index = kNone;
  if (real_gt(des, 0)) image_index = des;
}

void o_end::on_release() {
  if (real_lt(image_alpha, 1)) return;  // still fading in
  if (real_eq(image_index, kQuit)) {
    if (Storage* s = world().services().storage) save_quit(*s, global);
    des = kQuitting;
    alarm[0] = kReadBackFrames;
  } else {
    // Closing while quitting drops the pending quit; what was written stays until the next start.
    destroy();
  }
}

// The application ends only once the quit's writes are in the file; until then the dialog waits
// in its quitting frame and play goes on underneath.
void o_end::on_alarm(int n) {
  if (n != 0) return;
  Services& sv = world().services();
  const double check = sv.storage ? read_check(*sv.storage) : 0;
  if (real_eq(check, 1)) {
    if (sv.quit)
      sv.quit->quit();
    else
      world().end_game();
  } else {
    alarm[0] = kReadBackFrames;
  }
}

// The darkening fades in with the dialog, to 0.6.
void o_end::on_draw(Canvas& canvas) {
  canvas.set_colour(kBlack);
  canvas.set_alpha(kDim * image_alpha);
  canvas.draw_rectangle(0, 0, kRoomWidth, kRoomHeight, false);
  canvas.set_alpha(1);
  draw_self(canvas);
}

}  // namespace bungeo
