#pragma once
// The three book buttons of the collection menu, option buttons whose frame is the entry: 0 the
// bread encyclopedia, 1 the skin picker, 2 the background picker. A choice opens its screen at once
// and sends the three buttons out; the overlay stays, and the screen opened closes it when it ends.
#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_bk_bread final : public OptionButton {
 public:
  static constexpr KindId kKind = kind::o_bk_bread;
  static constexpr double kClosingSpeed = 20;

  explicit o_bk_bread(Global& g) : OptionButton(g, "spr_bk_bread", kClosingSpeed) {}
  void on_release() override;

  enum Entry { kBook = 0, kSkins = 1, kBackgrounds = 2 };
};

}  // namespace bungeo
