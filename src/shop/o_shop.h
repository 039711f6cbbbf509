#pragma once
// The special shop's hub: a carousel of five pages (cards, skin box, fishing, the tapping contest,
// more to come) with the buy/enter button under it. It hides the money text while it is open; its
// fishing and contest pages show the best records of the moment it opened.
#include "core/kinds.h"
#include "shop/shop_carousel.h"

namespace bungeo {

class o_shop final : public ShopCarousel {
 public:
  static constexpr KindId kKind = kind::o_shop;
  explicit o_shop(Global& g) : ShopCarousel(g, "spr_shop") {}

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;

  static constexpr double kTitleDy = 200, kTextDy = 250;
};

// Where the menu's special-shop button and the cards' entry create a carousel; it puts itself at
// x = 240.
inline constexpr double kShopX = 224, kShopY = 236;

}  // namespace bungeo
