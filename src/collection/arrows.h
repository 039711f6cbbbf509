#pragma once
// The arrows beside the skin and background pickers: push buttons that step the choice on preview,
// global.next, by one. They check no bound; the picker clamps the choice in its next step, before
// anything is drawn. The picker sends them away when it ends.
#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

// The next button, right of the baker: frame 0 of the arrows' sprite.
class o_next final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_next;
  explicit o_next(Global& g) : PushButton(g, "spr_next", true, Closing::kEven) {}
  void on_create() override;
  void on_release() override;

  static constexpr double kX = 384, kY = 450;
};

// The previous button, left of the baker: frame 1 of the same sprite.
class o_undo final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_undo;
  explicit o_undo(Global& g) : PushButton(g, "spr_next", true, Closing::kEven) {}
  void on_create() override;
  void on_release() override;

  static constexpr double kX = 80, kY = 450;
};

}  // namespace bungeo
