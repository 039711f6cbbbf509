#pragma once
// Synthetic device events for tests of the window: a file of lines "FRAME EVENT ...", each pushed
// into SDL's event queue just before the frame it names runs, so that a test drives the real window
// through the same event handling as a player's mouse and keyboard.
//   FRAME press X Y | move X Y | release X Y   the mouse's left button, at canvas point (X, Y)
//   FRAME key back|shift|enter|escape           a key pressed and let go
//   FRAME text T | text "T"                     typed text (the IME's committed text); quoted, it
//                                               keeps blanks at its ends (escapes as in scripts)
//   FRAME minimize | restore                    the window minimised and brought back
//   FRAME drop PATH                             a file dropped on the window
//   FRAME close                                 the window's close button
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bungeo::sdl {

class EventScript {
 public:
  // False with a message naming the line when the file cannot be read or a line is malformed.
  bool load(const std::string& path, std::string& error);
  // The same from the file's text.
  bool parse(const std::string& text, std::string& error);
  // Pushes the events due up to `frame`; `to_window` maps a canvas point to window coordinates.
  void push_due(long long frame, const std::function<std::pair<int, int>(double, double)>& to_window);
  bool done() const { return next_ >= events_.size(); }

 private:
  struct Event {
    long long frame = 0;
    std::string op, arg;
    double x = 0, y = 0;
  };
  std::vector<Event> events_;
  size_t next_ = 0;
};

}  // namespace bungeo::sdl
