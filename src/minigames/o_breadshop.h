#pragma once
// The chain-store bankbook: it eases in at the left edge of the field and waits, for as long as it
// takes; a press on it pays 30 breads' income for each chain store and sends it out to the left,
// and when it has gone the payout popup announces the amount and the controller is armed for the
// next one a minute later. Without chain stores it goes at once, unseen, and re-arms all the same.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_breadshop final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_breadshop;
  double click = 0;  // 1 once pressed
  double xx = 0;     // home x
  double des = 0;    // 1 while sliding out

  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_destroy() override;
  void fields(FieldSink& sink) const override;

  static constexpr double kOffstage = 200;  // starts this far left of home; gone this far left of 0
  static constexpr double kOutSpeed = 30;
};

// Where the payout popup is created.
inline constexpr double kPayoutPopupX = 240, kPayoutPopupY = 400;

}  // namespace bungeo
