// The window's schedule of game frames: 60 a second of wall time whatever the presents cost, up
// to four for one present, slower (never a jump) beyond that.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// Presents at `per_second` for `seconds` from `t`, `late` of every 4 late; the changes of size.
int run(LatePresents& w, double& t, double seconds, double per_second, int late) {
  int changes = 0;
  for (int i = 0; i < static_cast<int>(seconds * per_second); ++i) {
    t += 1 / per_second;
    changes += w.present(t, i % 4 < late ? 2 : 1);
  }
  return changes;
}

TEST(SdlFramePacing, TheCanvasShrinksAfterTwoLateSecondsAndComesBackAfterFiveOnTime) {
  LatePresents w;
  double t = 0;
  // Before the loading has been seen nothing counts, however late; nor while the game loads.
  EXPECT_EQ(run(w, t, 10, 30, 4), 0);
  for (int i = 0; i < 600; ++i) w.hold();
  EXPECT_EQ(run(w, t, 30, 60, 1), 0);  // a quarter late: full size
  EXPECT_FALSE(w.low());
  // Three in four late: one second is not most of the last two; two are.
  EXPECT_EQ(run(w, t, 1, 30, 3), 0);
  const double late_from = t - 1;
  while (!w.present(t += 1.0 / 30, 2)) ASSERT_LT(t - late_from, 2.1);
  EXPECT_TRUE(w.low());
  // On time, but a loading in between: the five seconds count from its end.
  EXPECT_EQ(run(w, t, 3, 60, 0), 0);
  w.hold();
  EXPECT_EQ(run(w, t, 4.9, 60, 0), 0);
  EXPECT_EQ(run(w, t, 0.2, 60, 0), 1);
  EXPECT_FALSE(w.low());
}

TEST(SdlFramePacing, PresentsTooFarApartAreLateWhateverFramesTheyRan) {
  // Presents a second, each running one frame (the schedule dropped the time it lost): changes
  // of size in 2.2 s.
  for (const auto& [per_second, changes] : {std::pair{60.0, 0}, {45.0, 0}, {30.0, 1}, {15.0, 1}}) {
    LatePresents w;
    double t = 0;
    w.hold();
    EXPECT_EQ(run(w, t, 2.2, per_second, 0), changes) << per_second << " a second";
  }
}

TEST(SdlFramePacing, TheFullCanvasIsTriedAgainAtMostOnceAMinute) {
  LatePresents w;
  double t = 100;
  w.hold();
  int changes = 0;
  // Full is too slow, low is on time: each try at full ends after its two seconds.
  std::vector<double> back;
  for (int i = 0; i < 60 * 170; ++i) {
    const bool was_low = w.low();
    t += 1.0 / 60;
    if (w.present(t, w.low() ? 1 : 2)) {
      ++changes;
      if (was_low) back.push_back(t);
    }
  }
  ASSERT_GE(back.size(), 3u);  // 170 s: at 7 s, then once a minute
  for (size_t i = 1; i < back.size(); ++i) EXPECT_GE(back[i] - back[i - 1], LatePresents::kRetrySeconds - 1e-9);
  EXPECT_GE(changes, 3);
}

}  // namespace
}  // namespace bungeo::sdl
