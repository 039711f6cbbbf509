#pragma once
// The giant blessing bread: while it lives every made bread earns twice. It jumps and lights the
// field at every press, menus or not.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "render/blur.h"

namespace bungeo {

class o_bread_s0 final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_bread_s0;
  double xx = 0, yy = 0;  // home position: where it was created
  double e = 0;           // alpha of the flash over the field

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_press_anywhere() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

 private:
  Blur blur_;
};

// How many frames a giant bread lives with the blessing and rainbow cards at these levels.
double giant_bread_lifetime(double s_0, double s_4);

}  // namespace bungeo
