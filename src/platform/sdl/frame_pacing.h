#pragma once
// The window's schedule of game frames. Every duration of the game is counted in frames, so the
// frames run at 60 per second of wall time whatever the drawing costs: when a present comes late,
// the frames that fell due meanwhile run before the next present (those drawn into a target that
// drops the draws), up to a few at once. Beyond that the game slows down rather than jump.
// No SDL here, so that the schedule is tested on its own.
#include <cmath>
#include <deque>
#include <utility>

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

// Watches the presents and picks the canvas's size: when most of them come late for two seconds
// (they needed frames made up, or came more than a frame and a half after the one before: a
// present right after the schedule dropped its lost time looks on time by its count alone), the
// drawing costs more than the display's frame and the window draws a smaller canvas; after five
// seconds of presents on time at the smaller size it tries the full size again, at most once a
// minute (a full canvas that stays too slow falls back after its two seconds each time). While
// the game loads (its loading screen, until its pictures are textures; a frame that waited for a
// file) the window calls hold() instead: those presents say nothing of the drawing, and the two or
// five seconds are counted from the first present after the loading.
class LatePresents {
 public:
  static constexpr double kLateSeconds = 2, kOnTimeSeconds = 5, kRetrySeconds = 60;

  void hold() {
    held_ = true;
    recent_.clear();
    counting_ = false;
  }
  bool low() const { return low_; }

  // One present at `now` (seconds) that ran `due` frames. True when the size changes with it.
  bool present(double now, int due) {
    if (!held_) return false;  // nothing counts before the loading has been seen
    const double gap = now - last_at_;
    last_at_ = now;
    if (!counting_) {  // the first present after the loading: its lateness is the loading's
      restart(now);
      return false;
    }
    recent_.push_back({now, due > 1 || gap > 1.5 * kFrameSeconds});
    while (!recent_.empty() && recent_.front().first < now - kOnTimeSeconds) recent_.pop_front();
    const double span = low_ ? kOnTimeSeconds : kLateSeconds;
    if (now - since_ < span) return false;
    int seen = 0, late = 0;
    for (const auto& [at, was_late] : recent_) {
      if (at < now - span) continue;
      ++seen;
      late += was_late;
    }
    if (!low_ && late * 2 <= seen) return false;
    if (low_ && (late * 10 > seen || now - last_return_ < kRetrySeconds)) return false;
    if (low_) last_return_ = now;
    low_ = !low_;
    restart(now);
    return true;
  }

 private:
  void restart(double now) {
    since_ = now;
    recent_.clear();
    counting_ = true;
  }
  bool held_ = false, low_ = false, counting_ = false;
  double since_ = 0, last_return_ = -kRetrySeconds, last_at_ = 0;
  std::deque<std::pair<double, bool>> recent_;  // the presents of the last five seconds: when, late
};

}  // namespace bungeo::sdl
