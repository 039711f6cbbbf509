#pragma once
// A save export dropped on the window (or handed over by the web page's button): checked at
// once, then the game's yes/no dialog asks; a yes imports it between two frames and the game
// starts over from its loading screen, as a fresh start would. A refused file gets its message.
#include <functional>
#include <optional>
#include <string>

#include "engine/world.h"
#include "platform/sdl/dialogs.h"

namespace bungeo::sdl {

class DroppedSave {
 public:
  // `recording`: a replay could not follow the files changing under it, so none is taken then.
  void dropped(const std::string& path, SdlDialogs& dialogs, bool recording);
  // Before a frame: with an import accepted, `save_first` saves the game as it stands (kept as
  // the before-import copy), the files are replaced and the world starts over.
  void apply(const std::string& save_dir, World& world, SdlDialogs& dialogs, const std::function<void()>& save_first);
  bool pending() const { return accepted_.has_value(); }

 private:
  std::optional<std::string> accepted_;
};

}  // namespace bungeo::sdl
