#pragma once
// The baker: one frame per skin, with the awake/idle overlay and the progress bar toward the next bread.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "render/blur.h"

namespace bungeo {

class o_player final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_player;
  double yy = 0;    // home y; the baker dips to yy + 10
  double zz = 0;    // 0 awake, 1 idle
  double dice = 0;  // lucky-dice factor of the press being handled

  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

 private:
  Blur blur_;
};

// Width in units of the progress bar's fill: how far the money has come toward the next bread,
// out of the bar's 156 units; may exceed them, the drawing shows no more than the sprite holds.
double progress_fill_width(double money, double price);

}  // namespace bungeo
