#pragma once
// The exit dialog, opened by the back key on the field while no menu is up: a panel in two parts
// over a darkened screen. The left part writes the progress with the quit flag "check" = 1 and,
// once the flag reads back as 1 from the file, ends the application; the right part closes it.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_end final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_end;

  // Frames of the dialog's sprite.
  static constexpr double kNone = 0, kQuit = 1, kStay = 2, kQuitting = 3;
  static constexpr double kX = 240, kY = 425;
  // The parts meet here, 10 units left of the centre.
  static constexpr double kSplitX = 230;
  static constexpr double kFadeIn = 0.05;  // opaque after 20 frames
  static constexpr double kDim = 0.6;
  static constexpr double kReadBackFrames = 60;
  static constexpr double kDepth = -5000;  // over every menu and popup

  double des = 0;  // kQuitting once the quit is confirmed

  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_alarm(int n) override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override { sink.field("des", des); }
};

}  // namespace bungeo
