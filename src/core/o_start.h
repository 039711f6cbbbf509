#pragma once
// The loading screen: the logo shrinking in under a fading black curtain while the progress is
// restored from the save files and its integrity key is tested; after 150 frames, the play room.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_start final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_start;
  static constexpr int kLeaveAlarm = 0;  // frame 150: on to the play room
  static constexpr int kTestAlarm = 1;   // frame 60: the integrity test
  static constexpr double kLeaveFrames = 150;
  static constexpr double kTestFrames = 60;
  static constexpr double kRetryFrames = 30;  // while the progress is not restored yet

  double alpha = 1;  // the black curtain over the whole screen
  double key = 0;    // the integrity key read from the save

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_game_start() override;
  void on_draw(Canvas& canvas) override;
  void on_back_key() override;
  void fields(FieldSink& sink) const override;
};

}  // namespace bungeo
