#include "shop/o_buy.h"

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "shop/o_shop.h"
#include "shop/o_shop_o.h"
#include "shop/shop_texts.h"
#include "ui/badge.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
double skin_price(const Global& global) { return at_level(arrayskin, global.skin); }
}  // namespace

void o_buy::on_create() {
  PushButton::on_create();
  depth = ui_depth::kSheetButton;
}

void o_buy::on_step() {
  if (!push_step()) return;
  if (real_eq(image_index, kBuyMode)) {
    if (world().count(kind::o_shop_o) > 0) image_alpha = real_ge(global.m, global.sysm) ? 1 : kDimmed;
    if (world().count(kind::o_shop) > 0) image_alpha = real_ge(global.m, skin_price(global)) ? 1 : kDimmed;
  } else {
    image_alpha = 1;
  }
}

// A button that is already closing takes no release: a second quick tap on a button narrowing away
// after a skin would buy another skin, and one after entering fishing would start it twice.
void o_buy::on_release() {
  if (truthy(des)) return;
  if (real_eq(image_index, kBuyMode))
    buy();
  else
    enter();
}

void o_buy::buy() {
  World& w = world();
  if (o_shop_o* cards = w.first<o_shop_o>()) {
    // The card is charged its own price, whatever else has written the shared price since the
    // page turned, and never past the last level of its table.
    const int card = cards->page();
    const double price = card_price(global, card);
    if (!card_maxed(global, card) && real_ge(global.m, price) && real_ne(price, ceiling())) {
      card_level(global, card) += 1;
      spend_money(global, price);
    }
    global.sysm = card_price(global, card);
    // Bought or not, the cards now read in their after-press form.
    w.each<o_shop_o>([](o_shop_o& c) { c.describe(CardForm::kAfterPress); });
  }
  if (o_shop* hub = w.first<o_shop>(); hub && hub->page() == kPageSkinBox) {
    // The skin box needs more money than its price but does not take it.
    const double price = skin_price(global);
    if (real_lt(global.skin, static_cast<double>(arrayskin.size() - 1)) && real_gt(global.m, price) &&
        real_ne(price, ceiling())) {
      global.skin += 1;
      w.create(kind::o_skin_p, kSkinPopupX, kSkinPopupY);
      hub->close_shop();
    }
  }
  if (Storage* s = w.services().storage) save_cards(*s, global);
}

void o_buy::enter() {
  World& w = world();
  o_shop* hub = w.first<o_shop>();
  if (!hub || truthy(hub->des)) return;
  const int page = hub->page();
  hub->des = 1;
  switch (page) {
    case kPageCards:
      // The overlay stays up and this button stays, in buy mode from the cards' first step.
      w.create(kind::o_shop_o, kShopX, kShopY);
      break;
    case kPageFishing:
      // Fishing lasts until the overlay closes. When no fishing panel comes up there is nothing
      // to stand on the overlay, so the shop closes whole.
      if (w.create(kind::o_fish, kShopX, kShopY))
        des = 1;
      else
        hub->close_shop();
      break;
    case kPageContest:
      w.create(kind::o_daehye, 0, 0);
      hub->close_shop();
      break;
    default:
      hub->close_shop();
      break;
  }
}

void o_buy::on_draw(Canvas& canvas) {
  draw_self(canvas);
  // The badge only over the hub: none over the cards once the hub is gone.
  const o_shop* hub = world().first<o_shop>();
  if (!hub) return;
  const int page = hub->page();
  if ((page == kPageCards && card_affordable(global)) || (page == kPageSkinBox && skin_affordable(global)))
    canvas.draw_sprite_ext(world().sprite("spr_buy_ok"), 0, x + kBadgeDx, y + kBadgeDy, image_xscale, image_yscale, 0,
                           kWhite, 1);
}

}  // namespace bungeo
