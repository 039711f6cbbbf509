#pragma once
// The still pictures of the play field: background, field boundary, money panel, tutorial hint
// and a decoration. None of them moves on its own.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

// Draw depths of the play field, back to front (lower depth draws on top). The HUD text of the
// game controller draws at depth 0, over the money panel.
namespace field_depth {
inline constexpr double kBackground = 1000;
inline constexpr double kBaker = 500;
// Thrown breads fly behind the stall frame, so that they drop out of sight into the counter.
inline constexpr double kBread = 450;
inline constexpr double kBoundary = 400;
inline constexpr double kDecoration = 350;  // sits on the counter
inline constexpr double kCustomer = 300;    // walks in front of the counter
inline constexpr double kGiantBread = 200;
inline constexpr double kPanel = 100;
inline constexpr double kHint = 50;
inline constexpr double kSparkle = -50;
}  // namespace field_depth

// Background, one frame per background.
class o_back final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_back;
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

// Field boundary, one frame per background; thrown breads bounce off its solid parts.
class o_q final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_q;
  void on_create() override;
};

// The panel behind the money text; its alpha is the alpha of the whole HUD.
class o_money final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_money;
  void on_create() override;
  void on_end_step() override;
};

// Tutorial hint, gone once the player has more than 60 touches.
class o_tu final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_tu;
  void on_create() override;
  void on_step() override;
};

// A decoration that only draws its own sprite.
class object30 final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::object30;
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

}  // namespace bungeo
