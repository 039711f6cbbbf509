#pragma once
// The ending room: the ending scroll, a tall picture of the stall's story that rises slowly for
// ever, and the two-choice quit dialog that unfolds when the story has come to its end. The back
// key starts the game again from the start screen, which loads every bread developed.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_ending final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_ending;
  static constexpr double kRise = 0.6;  // 36 units a second
  // The scroll's top starts at the top of the screen, so that its title shows as the fade ends.
  static constexpr double kStartY = 0;

  // The quit dialog unfolds once the scroll's bottom has risen to here: the last card of the
  // story then stands at the top of the screen, above the dialog, and the dialog's buttons stay
  // clear of the banner along the bottom of the display.
  static constexpr double kNopeAtBottom = 520;
  static constexpr double kNopeY = 630;

  double nope = 0;  // 1 once the quit dialog has been put up

  void on_create() override;
  void on_step() override;
  void on_back_key() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override { sink.field("nope", nope); }

  // The scroll's height in canvas units.
  double scroll_height() const;
};

// The two-choice quit dialog: it unfolds sideways; its left half ends the game, its right half
// closes it. Its halves meet at the centre, x = 240.
class o_ending_nope final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_ending_nope;
  static constexpr double kNone = 0, kOpen = 1, kQuitHeld = 2, kStayHeld = 3;
  static constexpr double kSplitX = 240;
  static constexpr double kDim = 0.5;
  static constexpr double kDepth = -100;

  void on_create() override;
  void on_step() override;
  void on_held() override;
  void on_release() override;
  void on_draw(Canvas& canvas) override;
};

}  // namespace bungeo
