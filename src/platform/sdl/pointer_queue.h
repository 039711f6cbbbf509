#pragma once
// Turns device events, which arrive at any moment, into one InputFrame per game frame. A frame
// takes at most one pointer transition, so that a press and a release that both happen within one
// frame are both seen: the press in this frame, the release in the next. No SDL here.
#include <deque>

#include "engine/input.h"

namespace bungeo::sdl {

class PointerQueue {
 public:
  // Positions in canvas units.
  void press(double x, double y) {
    if (down_after_queue_) return;
    down_after_queue_ = true;
    events_.push_back({Type::kPress, x, y});
  }
  void move(double x, double y) { events_.push_back({Type::kMove, x, y}); }
  void release(double x, double y) {
    if (!down_after_queue_) return;
    down_after_queue_ = false;
    events_.push_back({Type::kRelease, x, y});
  }
  void back() { ++back_; }
  void shift() { ++shift_; }

  // The next frame's input: the moves up to and including the first transition. Moves queued after
  // that transition wait for the next frame, as do further transitions; one key press of each kind
  // is taken per frame.
  InputFrame next() {
    InputFrame f;
    while (!events_.empty() && !f.pressed && !f.released) {
      const Event e = events_.front();
      events_.pop_front();
      x_ = e.x, y_ = e.y;
      if (e.type == Type::kPress) {
        f.pressed = true;
        down_ = true;
      } else if (e.type == Type::kRelease) {
        f.released = true;
        down_ = false;
      }
    }
    f.held = down_;
    f.x = x_, f.y = y_;
    if (back_ > 0) f.back = true, --back_;
    if (shift_ > 0) f.shift = true, --shift_;
    return f;
  }

  // Whether the pointer is down once everything queued has been taken.
  bool down() const { return down_after_queue_; }
  bool empty() const { return events_.empty() && back_ == 0 && shift_ == 0; }

 private:
  enum class Type { kPress, kMove, kRelease };
  struct Event {
    Type type;
    double x, y;
  };
  std::deque<Event> events_;
  bool down_ = false;              // as the game has seen it
  bool down_after_queue_ = false;  // as the device has it
  double x_ = 0, y_ = 0;
  int back_ = 0, shift_ = 0;
};

}  // namespace bungeo::sdl
