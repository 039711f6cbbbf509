#pragma once
// The ending fade, after the popup of the last bread kind: it writes the backup at once, then
// fades in over 100 frames in front of everything, with play going on underneath, and takes the
// game to the ending room.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_ending_go final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_ending_go;
  static constexpr double kStep = 0.01;
  static constexpr double kDepth = -10000;

  void on_create() override;
  void on_step() override;
};

}  // namespace bungeo
