/*
 * Carries the life shared by both shop carousels: carousel_create resets one to zero size,
 * grow_or_close moves its scale each step, and close_shop only raises closing flags, leaving the
 * shrinking to later steps. When grow_or_close returns false the entity has been destroyed, so the
 * calling step must stop there.
 */
#include "shop/shop_carousel.h"

#include <cmath>

#include "core/economy.h"
#include "core/kinds.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "popups/popup_family.h"
#include "shop/o_buy.h"
#include "ui/carousel.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kGoneAt = 0.2;
constexpr double kBandAlpha = 0.6;
}  // namespace

int ShopCarousel::page() const { return static_cast<int>(std::lround(image_index)); }

void ShopCarousel::carousel_create() {
  set_sprite(sprite_);
  depth = ui_depth::kList;
  image_xscale = 0;
  image_yscale = 0;
  image_index = 0;
  image_speed = 0;
  x = kX;
  des = 0;
  reset_swipe(world());
  v_max = 4;
}

bool ShopCarousel::grow_or_close() {
  if (truthy(des)) {
    image_xscale -= 0.1;
    // From full size this takes eight steps, 0.9, 0.8 and on to 0.2; the tolerant comparison keeps
    // rounding noise from adding a ninth.
    if (real_le(image_xscale, kGoneAt)) {
      set_kind_alpha(world(), kind::o_money, 1);
      destroy();
      return false;
    }
  } else {
    // The growth slows as it nears 1: 0.1, 0.19, 0.271.
    image_xscale += (1 - image_xscale) / 10;
  }
  image_yscale = image_xscale;
  return true;
}

void ShopCarousel::close_shop() {
  des = 1;
  close_menu(world());
  world().each<o_buy>([](o_buy& b) { b.des = 1; });
}

void ShopCarousel::on_press_anywhere() {
  const double py = world().mouse_y();
  // Both tests are strict: a press at exactly 450, 570 or 730 leaves the shop open, as does one at
  // 640, the button's height.
  if ((real_gt(py, kTextBandTop) && real_lt(py, kTextBandBottom)) || real_gt(py, kBottomStrip)) close_shop();
}

void ShopCarousel::draw_pages(Canvas& canvas, double title_dy, double text_dy) {
  canvas.set_alpha(1);
  canvas.set_colour(kBlack);
  canvas.set_halign(HAlign::kCenter);
  const int i = page();
  // A page outside the arrays gets no text, but the carousel is still drawn.
  if (i >= 0 && i < static_cast<int>(array_name.size())) {
    canvas.set_font("font0");
    canvas.draw_text(x, y + title_dy, array_name[i]);
    canvas.set_font("font2");
    canvas.draw_text(x, y + text_dy, array_cont[i]);
  }
  draw_carousel(canvas, *this, v_max);
}

void ShopCarousel::fields(FieldSink& sink) const {
  sink.field("des", des);
  sink.field("v_max", v_max);
  const int i = page();
  if (i >= 0 && i < static_cast<int>(array_name.size())) {
    sink.field("name", array_name[i]);
    sink.field("cont", array_cont[i]);
  }
}

void draw_price_band(Canvas& canvas, double price) {
  if (real_eq(price, ceiling())) return;
  canvas.set_colour(kWhite);
  canvas.set_alpha(kBandAlpha);
  canvas.draw_rectangle(0, kBandTop, kRoomWidth, kBandBottom, false);
  canvas.set_colour(kBlack);
  canvas.set_alpha(1);
  canvas.set_font("font2");
  canvas.set_halign(HAlign::kCenter);
  canvas.draw_text(ShopCarousel::kX, kBandTextY, "가격: " + money_text(price) + "원");
}

}  // namespace bungeo
