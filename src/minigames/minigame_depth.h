#pragma once
// Draw depths of the mini-games (lower depth draws on top).
#include "ui/ui_depth.h"

namespace bungeo::minigame_depth {

// Fishing stands on the overlay like a menu list, its breads fly over it.
inline constexpr double kFishPanel = ui_depth::kList;
inline constexpr double kCaughtBread = ui_depth::kList - 50;
// The contest covers the field and the money text (its scoreboard takes the top of the screen),
// but stays under the tap sparkles, the menu button and any menu opened during the run.
inline constexpr double kContest = -40;

}  // namespace bungeo::minigame_depth
