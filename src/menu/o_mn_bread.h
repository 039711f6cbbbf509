#pragma once
// The four category buttons of the menu, option buttons whose frame is the category: 0 the upgrade
// store, 1 the special shop, 2 the collection, 3 the settings. Choosing one sends all four out;
// the chosen one opens its category only when it has left the screen.
#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_mn_bread final : public OptionButton {
 public:
  static constexpr KindId kKind = kind::o_mn_bread;
  static constexpr double kClosingSpeed = 30;
  double click = 0;  // 1 once the player has chosen this one

  explicit o_mn_bread(Global& g) : OptionButton(g, "spr_mn_bread", kClosingSpeed) {}
  void on_create() override;
  void on_release() override;
  void on_destroy() override;
  void fields(FieldSink& sink) const override;

  enum Category { kUpgradeStore = 0, kSpecialShop = 1, kCollection = 2, kSettings = 3 };

 protected:
  bool badge() const override;
};

}  // namespace bungeo
