#pragma once
// How many pixels the canvas is drawn with. On a GPU the canvas is drawn at the size it takes in
// the window. On a CPU rasteriser (SDL's software renderer, or OpenGL through Mesa's llvmpipe or
// softpipe) filling a tall window costs tens of milliseconds a frame, so the canvas is drawn at
// most at 480 x 850 pixels and scaled to the window in its one copy into the letterbox; so it is
// too when most presents keep coming late on any renderer (frame_pacing.h). What
// the game computes never depends on it: only the pixels of the picture change.
//
// BUNGEO_CANVAS_SCALE=full keeps the window's size on any renderer; =low always draws at most
// 480 x 850; unset or =auto decides from the renderer and the presents.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace bungeo::sdl {

enum class CanvasScalePolicy { kAuto, kFull, kLow };

// The policy named by BUNGEO_CANVAS_SCALE.
CanvasScalePolicy canvas_scale_policy_from_environment();
// Whether the renderer draws with the CPU; `name` gets what it is called (for the log).
bool renders_on_cpu(SDL_Renderer* renderer, std::string& name);

// The canvas's drawing size for a letterbox area of area_w x area_h pixels.
inline std::pair<int, int> canvas_pixels(int area_w, int area_h, bool low) {
  constexpr int kLowW = 480, kLowH = 850;
  if (!low || (area_w <= kLowW && area_h <= kLowH)) return {area_w, area_h};
  // The area keeps the canvas's shape (the letterbox makes it so); the larger side decides.
  const double f = std::min(static_cast<double>(kLowW) / area_w, static_cast<double>(kLowH) / area_h);
  return {std::max(1, static_cast<int>(std::lround(area_w * f))),
          std::max(1, static_cast<int>(std::lround(area_h * f)))};
}

}  // namespace bungeo::sdl
