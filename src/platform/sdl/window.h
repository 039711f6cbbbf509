#pragma once
// The desktop backend: the game in a real window on SDL2.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/world.h"

namespace bungeo::sdl {

struct WindowOptions {
  std::string assets_dir;
  std::string save_dir;  // empty: SDL_GetPrefPath
  std::optional<uint64_t> seed;
  // When set: after `screenshot_frame` frames, write the canvas as a PNG to this path and quit.
  std::string screenshot_path;
  long long screenshot_frame = 0;
  // When set: the game, as it runs, is written to this file as a headless script that replays it.
  std::string record_path;
  // For developers trying the ad flows by hand: the placeholder banner and interstitial card
  // instead of the player's ad service, which shows nothing.
  bool placeholder_ads = false;
  // Softer flashes (platform/sdl/calm_flashes.h), also when the desktop asks for fewer animations.
  bool reduced_motion = false;
  // A back button of the backend's own, for platforms without a back key.
  bool back_button = false;
  // The online leaderboard service's address (empty: the local stand-in alone) and the nickname
  // its account takes.
  std::string board_url;
  std::string board_name;
  // For tests: synthetic device events pushed into SDL's queue at the frames they name.
  std::string events_path;
  // For tests: receives every draw call besides the window, and runs after every frame.
  RenderTarget* draw_tap = nullptr;
  std::function<void(World&)> after_frame;
};

// Opens the window, runs the game at 60 frames per second until it ends; returns the exit code:
// 0 when the game ends, quits or the window closes (after the world's suspend), 1 with one message
// on stderr when the game cannot start (no display, no window, no fonts or art, no save folder).
// Mouse and touch are the pointer; Backspace, Escape and the Android back button are back, Shift
// is shift; F11 and Alt+Enter toggle fullscreen. Minimised or hidden, the game saves and sleeps
// until the window is shown again (platform/sdl/lifecycle.h).
int run_window(GameDef def, const WindowOptions& options);

}  // namespace bungeo::sdl
