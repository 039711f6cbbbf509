#pragma once
// The window's word on the save folder: a short strip over the game the first time a save fails
// (the game plays on and tries again at the next save), and a message box when another game
// already holds the folder.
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

// Says in a message box that the save folder is in use, with the line written to stderr.
void show_folder_busy(const std::string& line);

}  // namespace bungeo::sdl
