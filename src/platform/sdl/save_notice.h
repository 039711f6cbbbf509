#pragma once
// The window's word on the save folder: a short strip over the game the first time a save fails
// (the game plays on and tries again at the next save), and a message box when another game
// already holds the folder, drawn by the game in a small window of its own with its own font (a
// system message box on X11 draws with the X server's core fonts, which have no Hangul).
#include <string>

#include "platform/sdl/painter.h"

namespace bungeo::sdl {

class SaveNotice {
 public:
  // A save failed; only the first failure of the run shows the strip.
  void failed(double now);
  // Draws the strip while it shows, over the canvas and under the dialogs.
  void draw(Painter& p, double now);

 private:
  double shown_at_ = -1;
};

// Says in a window of its own that the save folder is in use, with the line written to stderr,
// until the player closes it (its button, Enter, Escape, the window's close button). With
// `screenshot` set, it draws the window once into that PNG instead of waiting. `font` is the
// game's TTF font; without one it falls back to the system's message box.
void show_folder_busy(const std::string& line, const std::string& font, const std::string& screenshot = "");

}  // namespace bungeo::sdl
