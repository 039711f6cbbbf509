#include "menu/o_paper.h"

#include <cmath>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_ok.h"
#include "menu/upgrade_lines.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kTitleDy = -210;
constexpr double kTextDy = -150;
}  // namespace

std::string sheet_price_text(double price, double money) {
  std::string s = "###가격: " + hundreds_text(price);
  if (real_ge(money, price)) return s + "#구매가능";
  return s + "#돈부족: " + hundreds_text(std::floor(price - money));
}

void o_paper::on_create() {
  set_sprite("spr_paper");
  image_speed = 0;
  depth = ui_depth::kList;
  image_xscale = 0;
  image_yscale = 0;
  image_alpha = 1;
  des = 0;
}

void o_paper::on_step() {
  if (!truthy(des)) {
    if (line_maxed(world(), static_cast<int>(std::lround(global.shop)))) {
      // Bought to the end: the sheet, its button and the whole menu close.
      des = 1;
      world().each<o_ok>([](o_ok& b) { b.des = 1; });
      close_menu(world());
    } else if (real_lt(image_xscale, 1)) {
      // Aiming at 1.1 makes it reach 1 on its 23rd growth; the 24th step settles it.
      image_xscale += (1.1 - image_xscale) / 10;
    } else {
      image_xscale = 1;
      if (world().count(kind::o_ok) == 0) world().create(kind::o_ok, x + kButtonDx, y + kButtonDy);
    }
  }
  if (truthy(des)) {
    if (real_gt(image_xscale, 0))
      image_xscale -= 0.1;
    else {
      destroy();
      return;
    }
  }
  image_yscale = image_xscale;
}

// A sheet that is already closing has built its list; a second press or key while it shrinks
// would stack a second list over the first.
void o_paper::back_to_list() {
  if (truthy(des)) return;
  des = 1;
  s_sh_bread(world());
}

void o_paper::on_press_anywhere() {
  // A hidden sheet (a popup is up) ignores presses.
  if (real_eq(image_alpha, 1) && !contains_point(world().mouse_x(), world().mouse_y())) back_to_list();
}

void o_paper::on_back_key() { back_to_list(); }

void o_paper::on_draw(Canvas& canvas) {
  draw_self(canvas);
  if (!real_eq(image_xscale, 1)) return;
  canvas.set_alpha(image_alpha);
  canvas.set_colour(kBlack);
  canvas.set_halign(HAlign::kCenter);
  canvas.set_font("font1");
  canvas.draw_text(x, y + kTitleDy, name);
  canvas.set_font("font2");
  canvas.draw_text(x, y + kTextDy, cont + sheet_price_text(global.sysm, global.m));
}

void o_paper::fields(FieldSink& sink) const {
  sink.field("name", name);
  sink.field("cont", cont);
  sink.field("des", des);
}

}  // namespace bungeo
