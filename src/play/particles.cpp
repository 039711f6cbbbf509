/*
 * Each spark gets a random angle or heading at creation and removes itself later, with no alarm
 * involved.
 */
#include "play/particles.h"

#include "engine/reals.h"
#include "engine/world.h"
#include "play/field_layers.h"

namespace bungeo {

void o_e::on_create() {
  set_sprite("spr_e_spark");
  depth = field_depth::kSparkle;
  image_speed = 0.5;
  image_angle = world().random().irandom(360);
}

void o_e::on_animation_end() { destroy(); }

void o_dice::on_create() {
  set_sprite("spr_dice");
  depth = field_depth::kSparkle;
  Random& r = world().random();
  set_direction(r.irandom(360));
  set_speed(3 + r.irandom(2));
}

void o_dice::on_step() {
  image_alpha -= 0.04;
  if (real_le(image_alpha, 0)) {
    destroy();
    return;
  }
  // The spin reuses the flight speed as degrees per frame, so faster dice also turn faster.
  image_angle += speed();
}

}  // namespace bungeo
