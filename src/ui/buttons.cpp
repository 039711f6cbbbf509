#include "ui/buttons.h"

#include "core/kinds.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "ui/badge.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kHeldScale = 0.9;

// Held: the scale closes a third of its gap to 0.9 every frame.
void shrink_while_held(Entity& e) {
  e.image_xscale -= (e.image_xscale - kHeldScale) / 3;
  e.image_yscale = e.image_xscale;
}
}  // namespace

void OptionButton::on_create() {
  set_sprite(sprite_);
  image_speed = 0;
  depth = ui_depth::kList;
  xx = x - kHomeShift;
  des = 0;
  nBlurCreate(*this, blur_);
}

bool OptionButton::option_step() {
  if (truthy(des)) {
    x += closing_speed_;
    if (real_gt(x, xx + kGoneShift)) {
      destroy();
      return false;
    }
  } else {
    x += (xx - x) / 4;
  }
  // The list leaves as soon as the overlay starts closing.
  if (!truthy(des) && world().count(kind::o_blur) == 1) des = world().first<o_blur>()->des;
  return true;
}

void OptionButton::on_held() { shrink_while_held(*this); }

void OptionButton::on_release_anywhere() {
  image_xscale = 1;
  image_yscale = 1;
}

void OptionButton::on_draw(Canvas& canvas) {
  nBlurDraw(*this, blur_, canvas);
  if (badge()) draw_badge(world(), canvas, x, y);
}

void OptionButton::fields(FieldSink& sink) const {
  sink.field("xx", xx);
  sink.field("des", des);
}

void PushButton::on_create() {
  set_sprite(sprite_);
  image_xscale = 0;
  image_yscale = 0;
  a = 0;
  des = 0;
  if (still_) image_speed = 0;
}

bool PushButton::push_step() {
  if (truthy(des)) {
    if (real_gt(image_xscale, 0)) {
      image_xscale -= 0.1;
    } else {
      destroy();
      return false;
    }
  } else if (!truthy(a)) {
    // A fifth of the gap per frame; the 16th step is the first to find 0.96 and snaps to 1.
    if (real_lt(image_xscale, 0.96))
      image_xscale += (1 - image_xscale) / 5;
    else
      image_xscale = 1;
    image_yscale = image_xscale;
  }
  if (closing_ == Closing::kEven) image_yscale = image_xscale;
  return true;
}

void PushButton::on_held() {
  a = 1;
  shrink_while_held(*this);
}

void PushButton::on_release_anywhere() {
  a = 0;
  image_xscale = 1;
  image_yscale = 1;
}

void PushButton::fields(FieldSink& sink) const {
  sink.field("a", a);
  sink.field("des", des);
}

}  // namespace bungeo
