/*
 * Runs the hub carousel: creation fills the texts and places the buy button, then each step grows
 * or shrinks the carousel, turns the page and derives the button's mode from the page now shown.
 */
#include "shop/o_shop.h"

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/world.h"
#include "popups/popup_family.h"
#include "shop/o_buy.h"
#include "shop/shop_texts.h"
#include "ui/carousel.h"

namespace bungeo {

void o_shop::on_create() {
  array_name = hub_titles();
  array_cont = hub_descriptions(global);
  carousel_create();
  set_kind_alpha(world(), kind::o_money, 0);
  world().create(kind::o_buy, kButtonX, kButtonY);
}

void o_shop::on_step() {
  // A closed carousel is already destroyed here, so the step must end.
  if (!grow_or_close()) return;
  turn_page(world(), image_index, v_max);
  const double mode = page() == kPageSkinBox ? o_buy::kBuyMode : o_buy::kEnterMode;
  world().each<o_buy>([&](o_buy& b) { b.image_index = mode; });
}

void o_shop::on_draw(Canvas& canvas) {
  draw_pages(canvas, kTitleDy, kTextDy);
  if (page() == kPageSkinBox) draw_price_band(canvas, at_level(arrayskin, global.skin));
}

}  // namespace bungeo
