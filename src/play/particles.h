#pragma once
// The short-lived sparks at the pointer: the tap sparkle and the lucky-dice particles.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

// Plays its animation once, turned at random, at every earning press.
class o_e final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_e;
  void on_create() override;
  void on_animation_end() override;
};

// Flies off spinning and fades out in 25 frames; two at every lucky roll.
class o_dice final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_dice;
  void on_create() override;
  void on_step() override;
};

}  // namespace bungeo
