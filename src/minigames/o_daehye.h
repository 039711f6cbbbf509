#pragma once
// The tapping contest: "READY.." and five counts of 59 frames, a 900-frame run in which every press
// anywhere counts and flashes the field white, then the count is shown, posted, kept as the record
// and saved, and the contest closes, 1285 frames after it was entered. It has no back-key handler:
// once started, a contest runs to its end.
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_daehye final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_daehye;
  double time = 15;  // seconds and sixtieths: whole seconds, then the frames left in the second
  double start = 5;  // 5 to 1 while counting down, 0 while running, -1 after the end
  double touch = 0;  // presses counted during the run
  double light = 1;  // 1 while the field is flashed white

  enum Alarm { kCountdownAlarm = 0, kLightAlarm = 1, kEndAlarm = 2, kCloseAlarm = 3 };
  static constexpr double kCountFrames = 59;  // each "READY.." number
  static constexpr double kOpeningFlash = 10;
  static constexpr double kPressFlash = 3;
  static constexpr double kResultFrames = 60;  // from the end to the post and save
  static constexpr double kCloseFrames = 30;   // from the save to closing

  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

 private:
  // For the online board: the frames of the presses since the contest began, which its server
  // replays to verify the count.
  long long first_frame_ = 0;
  std::vector<long long> presses_;
};

// The timer as the contest writes it: two decimals, never "-0.00".
std::string contest_time_text(double time);

}  // namespace bungeo
