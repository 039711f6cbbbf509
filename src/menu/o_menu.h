#pragma once
// The menu button at the bottom of the play screen: a push button that opens the menu (the four
// category buttons on the overlay) and shows the affordability badge when any upgrade, card or
// skin can be bought. It shrinks away while a menu is up; the overlay brings a new one back.
#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_menu final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_menu;
  explicit o_menu(Global& g) : PushButton(g, "spr_menu", false, Closing::kWidthOnly) {}

  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_draw(Canvas& canvas) override;
};

// The rows of every option-button list, top to bottom.
inline constexpr double kListRows[4] = {128, 288, 448, 608};

// The menu button's badge: any upgrade line, any card, or the next skin.
bool menu_badge(const Global& global);

}  // namespace bungeo
