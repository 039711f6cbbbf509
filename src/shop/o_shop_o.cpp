/*
 * Runs the card carousel with the buy button already on screen, and keeps the shown card's price
 * in global.sysm, which the price band draws and the button compares with the money.
 */
#include "shop/o_shop_o.h"

#include "core/game_state.h"
#include "engine/world.h"
#include "shop/o_buy.h"
#include "ui/carousel.h"

namespace bungeo {

namespace {
void buy_mode(World& w) {
  w.each<o_buy>([](o_buy& b) { b.image_index = o_buy::kBuyMode; });
}
}  // namespace

void o_shop_o::on_create() {
  array_name = card_titles();
  describe(CardForm::kOpening);
  carousel_create();
  buy_mode(world());
  global.sysm = card_price(global, 0);
}

void o_shop_o::on_step() {
  // Set before the early return, so the mode holds even on the carousel's last step.
  buy_mode(world());
  if (!grow_or_close()) return;
  // A turn clamped away at either end keeps the price shown.
  if (turn_page(world(), image_index, v_max)) global.sysm = card_price(global, page());
}

void o_shop_o::on_draw(Canvas& canvas) {
  draw_pages(canvas, kTitleDy, kTextDy);
  draw_price_band(canvas, global.sysm);
}

}  // namespace bungeo
