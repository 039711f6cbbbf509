#pragma once
// One frame's input, as the backend hands it to the world. Game code never sees a device event.

namespace bungeo {

struct InputFrame {
  bool pressed = false;   // the primary pointer went down this frame
  bool held = false;      // the pointer is down this frame
  bool released = false;  // the pointer went up this frame
  double x = 0, y = 0;    // pointer position in canvas units
  bool back = false;      // back button / Backspace pressed this frame
  bool shift = false;     // Shift pressed this frame
};

}  // namespace bungeo
