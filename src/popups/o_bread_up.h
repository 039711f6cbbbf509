#pragma once
// The strengthening result. The purchase has already rolled and applied the gamble; this popup
// reveals it after a suspense of about three seconds: the bread fades in as a black silhouette and
// shakes harder every 10 frames, then shows in its colours with 15 sparkles (success) or stays
// near-black (failure). A press during the suspense hurries the reveal; a press after it closes.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "render/blur.h"

namespace bungeo {

class o_bread_up final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_bread_up;
  double xx = 0, yy = 0;  // home position
  double des = 0;         // closing flag
  double go = 0;          // shake amplitude, an even whole number from 0 to 36
  double a = 0;           // the roll, 0 to 99, set by the purchase; 0 to 49 is a success

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  static constexpr double kFullShake = 36;
  static constexpr double kShakeTicks = 10;  // frames between two growths of the shake
  static constexpr int kSparkles = 15;
  // A failure's blend colour: the colour value 1. It looks as black as the silhouette but is not
  // exactly black, which is what ends the shaking.
  static constexpr Color kFailure{1, 0, 0};

  bool in_suspense() const { return image_blend == kBlack; }

 private:
  void reveal();
  Blur blur_;
};

// A strengthening sparkle: it flies off in a random direction, spins by its speed and shrinks
// from 3 to nothing in 60 frames.
class o_up_p final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_up_p;
  void on_create() override;
  void on_step() override;
};

}  // namespace bungeo
