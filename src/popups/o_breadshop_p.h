#pragma once
// The bankbook payout popup: grows in, shows the payout once it is past 0.7, and after a press
// (only once past 0.7) narrows sideways and goes. It hides nothing and plays nothing.
#include <string>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_breadshop_p final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_breadshop_p;
  double des = 0;  // closing flag

  void on_create() override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  static constexpr double kShownFrom = 0.7;  // passed after 12 frames of growth
};

// The bankbook payout at the current levels, in the hundreds form, followed by "원".
std::string payout_text(const Global& global);

}  // namespace bungeo
