#pragma once
// A thrown fish-bread: every made bread flies out of the stall, spins, bounces off the field
// boundary and is gone once it falls below the counter or after two seconds.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "render/blur.h"

namespace bungeo {

class o_p final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_p;
  static constexpr double kLifetime = 120;  // frames
  static constexpr double kFloor = 576;     // gone once below this y

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_alarm(int n) override;
  void on_collision(Entity& other) override;
  void on_draw(Canvas& canvas) override;

 private:
  Blur blur_;
};

}  // namespace bungeo
