// The window's schedule of game frames: 60 a second of wall time whatever the presents cost, up
// to four for one present, slower (never a jump) beyond that.
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacing.h"

namespace bungeo::sdl {
namespace {

constexpr double kEarly = 0.001;

TEST(SdlFramePacing, KeepsSixtyFramesASecondWhenPresentsComeLate) {
  struct Case {
    double present_seconds;  // what each turn of the loop costs
    double frames_per_second;
  };
  // 60, 30 and 20 presents a second keep time; at 10 a second the cap of four slows the game to 40.
  for (const Case c : {Case{1.0 / 60, 60}, {1.0 / 30, 60}, {1.0 / 20, 60}, {0.1, 40}}) {
    double now = 100, next = now;
    long long frames = 0;
    while (now < 110) {
      const int due = frames_due(now, next, kEarly, kMaxFramesPerPresent);
      EXPECT_LE(due, kMaxFramesPerPresent);
      frames += due;
      now += due ? c.present_seconds : next - now;  // a turn that runs nothing waits for the next frame
    }
    EXPECT_NEAR(static_cast<double>(frames) / 10, c.frames_per_second, 0.5) << c.present_seconds;
  }
}

TEST(SdlFramePacing, WaitsForTheNextFrameAndDropsTimeBeyondTheCap) {
  double next = 10;
  EXPECT_EQ(frames_due(9.9, next, kEarly, 4), 0);
  EXPECT_EQ(next, 10);
  EXPECT_EQ(frames_due(10 - kEarly / 2, next, kEarly, 4), 1);  // a hair early still runs
  EXPECT_EQ(frames_due(next + 2 * kFrameSeconds + 0.001, next, kEarly, 4), 3);
  // Five seconds in the background: four frames, then the schedule starts from now.
  EXPECT_EQ(frames_due(15, next, kEarly, 4), 4);
  EXPECT_DOUBLE_EQ(next, 15 + kFrameSeconds);
  EXPECT_EQ(frames_due(15.001, next, kEarly, 4), 0);
}

TEST(SdlFramePacing, MostPresentsLateForTwoSecondsAsksForASmallerCanvas) {
  LatePresents on_time;
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(on_time.late_again(i % 3 == 0 ? 2 : 1)) << i;  // a third late
  LatePresents slow;
  int asked = 0;
  for (int i = 0; i < 240; ++i) asked += slow.late_again(i % 4 == 0 ? 1 : 2);  // three in four late
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace bungeo::sdl
