// The window backend's drawing: 500 rotated, alpha-blended, colour-modulated sprite copies a frame,
// on the accelerated renderer (needs a display: run under xvfb-run) and on the software renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/offscreen.h"

namespace {

using bungeo::sdl::OffscreenCanvas;

// The canvas and sprite are made before the timed loop, so set-up is not measured. If no canvas
// can be created, the run is marked as skipped with the error and returns before iterating.
void draw_copies(benchmark::State& state, OffscreenCanvas::Renderer renderer) {
  OffscreenCanvas::Options options;
  options.assets_dir = BUNGEO_ASSETS_DIR;
  options.pixel_scale = 1;
  options.renderer = renderer;
  std::string error;
  auto off = OffscreenCanvas::create(options, error);
  if (!off) {
    state.SkipWithError(error.c_str());
    return;
  }
  int sprite = off->sprites().find("spr_p");
  if (sprite < 0) {
    std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    sprite = off->add_sprite({"bench", "", 1, 64, 64, 1, 32, 32, {}, {}, {}, {}, {}}, rgba, 64, 64);
  }
  bungeo::Canvas& c = off->canvas();
  long long frame = 0;
  for (auto _ : state) {
    off->target().begin_frame();
    for (int i = 0; i < 500; ++i) {
      // Shifts the angles each frame: copy 10 in frame 2 gives t = 12 and is drawn at 36 degrees.
      // Opacity runs from 0.2 to 0.9 as i % 8 goes from 0 to 7.
      const double t = static_cast<double>(i + frame);
      c.draw_sprite_ext(sprite, i % 56, (i * 37) % 480, (i * 53) % 750, 1, 1, t * 3,
                        bungeo::Color{255, static_cast<uint8_t>(128 + i % 128), 200}, 0.2 + (i % 8) * 0.1);
    }
    off->target().end_frame();
    // Kept inside the timed loop so that drawing still pending after end_frame() counts.
    off->finish();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * 500);
  state.SetLabel(off->renderer_name());
}

void BM_Draw500CopiesAccelerated(benchmark::State& state) {
  draw_copies(state, OffscreenCanvas::Renderer::kAccelerated);
}
void BM_Draw500CopiesSoftware(benchmark::State& state) { draw_copies(state, OffscreenCanvas::Renderer::kSoftware); }
BENCHMARK(BM_Draw500CopiesAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw500CopiesSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
