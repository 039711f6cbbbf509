#pragma once
// A customer: walks across the bottom of the field and, after a while, carries three thrown breads
// off in a bag.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_human final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_human;
  static constexpr double kLeftEnd = -207;
  static constexpr double kRightEnd = 687;
  double a = 0;  // scale of the bread bag: 0 until breads are taken, then 0.1 growing to 1

  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;
};

}  // namespace bungeo
