#pragma once
// The swipe tracker: in the play room from its start, it turns every horizontal drag into the live
// offset global.mouse, by which a carousel shifts its items while the finger moves, and the settled
// offset `mu`, which collects each finished drag and the glide of a fling and which a carousel
// consumes to turn its pages (carousel.h).
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_mouse final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_mouse;
  double click = 0;  // 1 while the pointer is down
  double xx = 0;     // pointer x at the last press
  double time = 0;   // frames since the last press
  double mo = 0;     // live drag offset, 0 after release
  double mu = 0;     // settled offset: finished drags and fling glide not yet consumed
  double xp = 0;     // fling velocity, canvas units per frame

  void on_press_anywhere() override;
  void on_step() override;
  void on_release_anywhere() override;
  void fields(FieldSink& sink) const override;

  // The glide loses this fraction of its speed every frame.
  static constexpr double kGlideLoss = 30;
};

}  // namespace bungeo
