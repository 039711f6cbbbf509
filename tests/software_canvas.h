// A canvas drawn in software off screen, on the game's assets unless told otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/offscreen.h"

namespace bungeo::test {

// nullptr with the reason in `error` when SDL, the renderer or the assets cannot be set up.
inline std::unique_ptr<sdl::OffscreenCanvas> offscreen_software(double pixel_scale, std::string& error,
                                                                const std::string& assets = BUNGEO_ASSETS_DIR) {
  sdl::OffscreenCanvas::Options o;
  o.assets_dir = assets;
  o.pixel_scale = pixel_scale;
  o.renderer = sdl::OffscreenCanvas::Renderer::kSoftware;
  return sdl::OffscreenCanvas::create(o, error);
}

}  // namespace bungeo::test
