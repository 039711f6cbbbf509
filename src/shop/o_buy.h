#pragma once
// The buy/enter button under the special shop's carousels, a push button whose frame is its mode.
// In enter mode it enters the hub's page (the cards, fishing, the contest, or closes the shop); in
// buy mode it buys the card shown or, on the hub's skin-box page, the next skin, and every release
// writes the save, bought or not. Its alpha shows whether the money reaches the price; it is only
// a look, a release is handled whatever it is.
#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_buy final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_buy;
  static constexpr double kEnterMode = 0, kBuyMode = 1;
  static constexpr double kDimmed = 0.6;

  explicit o_buy(Global& g) : PushButton(g, "spr_buy", true, Closing::kWidthOnly) {}
  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_draw(Canvas& canvas) override;

 private:
  void buy();
  void enter();
};

inline constexpr double kButtonX = 240, kButtonY = 640;
// Where the skin-arrived popup is created.
inline constexpr double kSkinPopupX = 240, kSkinPopupY = 390;

}  // namespace bungeo
