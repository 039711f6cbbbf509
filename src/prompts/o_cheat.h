#pragma once
// The cheat spot: a small unmarked corner of the play room. Pressed twice within 30 frames, it
// opens the blocking text input and applies the code typed: one bread level more, a vast sum of
// money, or the edited-save flag cleared.
#include <string>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_cheat final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_cheat;

  static constexpr double kWindowFrames = 30;
  static constexpr double kMoney = 999999999999999;
  // Where the spot sits: the top-left corner of the field, left of the money panel.
  static constexpr double kX = 0, kY = 0;

  double click = 0;  // 1 for 30 frames after each press
  std::string a;     // the text last typed

  void on_create() override;
  void on_press() override;
  void on_alarm(int n) override;
  void on_draw(Canvas&) override {}  // unmarked
  // The typed text stays out of dumps: codes are not written anywhere.
  void fields(FieldSink& sink) const override { sink.field("click", click); }

  // Applies the code `typed`, compared exactly; false when it is none of the three.
  static bool apply(Global& global, const std::string& typed);
};

}  // namespace bungeo
