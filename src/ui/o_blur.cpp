/*
 * Fades the overlay in, then out once des is set. Presses, the back key and close_menu only raise
 * that flag; on_step does the fading, the hand-over to the menu button and the destroying.
 */
#include "ui/o_blur.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "ui/ui_depth.h"

namespace bungeo {

void o_blur::on_create() {
  set_sprite("spr_blur");
  image_speed = 0;
  depth = ui_depth::kOverlay;
  image_alpha = 0;
  des = 0;
  global.click = 1;
}

void o_blur::on_step() {
  if (truthy(des)) {
    // Field presses earn again from the first frame of the fade-out.
    global.click = 0;
    if (real_gt(image_alpha, 0)) {
      // Closing starts from the alpha reached so far: at 0.4 it takes about four frames, not ten.
      image_alpha -= 0.1;
    } else {
      world().create(kind::o_menu, kMenuX, kMenuY);
      destroy();
    }
  } else if (real_lt(image_alpha, 1)) {
    image_alpha += 0.1;
  }
}

void o_blur::on_press_anywhere() {
  if (!world().press_safe_at(world().mouse_x(), world().mouse_y())) des = 1;
}

void o_blur::on_back_key() { des = 1; }

void o_blur::fields(FieldSink& sink) const { sink.field("des", des); }

void close_menu(World& w) {
  w.each<o_blur>([](o_blur& b) { b.des = 1; });
}

}  // namespace bungeo
