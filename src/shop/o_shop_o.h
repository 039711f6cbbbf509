#pragma once
// The card carousel, entered from the hub's first page: the five special cards, bought level by
// level with the buy button under them. The price of the card shown is held in global.sysm.
#include "core/kinds.h"
#include "shop/shop_carousel.h"
#include "shop/shop_texts.h"

namespace bungeo {

class o_shop_o final : public ShopCarousel {
 public:
  static constexpr KindId kKind = kind::o_shop_o;
  explicit o_shop_o(Global& g) : ShopCarousel(g, "spr_shop_o") {}

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;

  // All five descriptions at the current levels, in the given form.
  void describe(CardForm form) { array_cont = card_descriptions(global, form); }

  static constexpr double kTitleDy = 180, kTextDy = 230;
};

}  // namespace bungeo
