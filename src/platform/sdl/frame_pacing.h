#pragma once
// The window's schedule of game frames. Every duration of the game is counted in frames, so the
// frames run at 60 per second of wall time whatever the drawing costs: when a present comes late,
// the frames that fell due meanwhile run before the next present (those drawn into a target that
// drops the draws), up to a few at once. Beyond that the game slows down rather than jump.
// No SDL here, so that the schedule is tested on its own.
#include <cmath>

namespace bungeo::sdl {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// At most this many game frames for one present; at 15 presents a second the game still keeps time.
inline constexpr int kMaxFramesPerPresent = 4;

// The number of frames due at `now`, when the next one is due at `next_frame` (a frame may start
// up to `early` seconds before its time, so that a loop paced by the display's refresh does not
// miss one by a hair). Moves `next_frame` past the frames it returns; 0: wait until `next_frame`.
// More than `cap` due: `cap`, and the schedule starts again from now, so the lost time is dropped.
inline int frames_due(double now, double& next_frame, double early, int cap) {
  if (next_frame - now > early) return 0;
  const double behind = now - next_frame;
  const int due = behind < 0 ? 1 : 1 + static_cast<int>(std::floor(behind / kFrameSeconds));
  if (due > cap) {
    next_frame = now + kFrameSeconds;
    return cap;
  }
  next_frame += due * kFrameSeconds;
  return due;
}

// Watches the presents: when most of them come late (they needed frames made up) the drawing
// costs more than the display's frame, and the window then draws a smaller canvas.
class LatePresents {
 public:
  // `due`: the frames run for one present. True once, when the last kWindow presents had more
  // than half late.
  bool late_again(int due) {
    late_ += due > 1;
    if (++seen_ < kWindow) return false;
    const bool most = late_ * 2 > kWindow;
    seen_ = late_ = 0;
    return most;
  }

 private:
  static constexpr int kWindow = 120;  // two seconds at 60 presents a second
  int seen_ = 0, late_ = 0;
};

}  // namespace bungeo::sdl
