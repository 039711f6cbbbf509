#pragma once
// The delivery box and its payout label. The box waits near the top left of the field, bobbing
// 30 units up and down (30 frames each way); the next press anywhere, menu or not, collects it,
// pays 5 breads' income for each level of the delivery card and sends the label flying.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_takbae final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_takbae;
  double yy = 0;  // the y it was created at: the bottom of the bob

  void on_create() override;
  void on_alarm(int n) override;
  void on_press_anywhere() override;
  void fields(FieldSink& sink) const override;

  static constexpr int kTopAlarm = 0;     // at the top of a rise
  static constexpr int kBottomAlarm = 1;  // at the bottom
  static constexpr double kLeg = 30;      // frames each way, at 1 unit a frame
};

// The label of a collected delivery: it rises from (336, 605) toward y = 455, and after a second
// flies off to the right, gone once it has left the room. It shows no number.
class object46 final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::object46;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_outside_room() override { destroy(); }

  static constexpr double kX = 336, kY = 605, kRiseTo = 455;
  static constexpr double kFlyAfter = 60, kFlySpeed = 30;
};

}  // namespace bungeo
