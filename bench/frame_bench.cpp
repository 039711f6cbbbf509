// The window backend's drawing of whole game frames, recorded from the game: the heaviest frame of
// the play field (the giant blessing bread coming in, with its trail and the baker's) and the idle
// play screen, replayed through the backend's render target at the canvas's own size and at the
// size it takes in a 972 x 1721 window. Real time: on an OpenGL driver the work ends on another
// thread, and finish() waits for the pixels. Needs a display for the accelerated renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "game/definition.h"
#include "platform/headless/host.h"
#include "platform/sdl/offscreen.h"

namespace {

using namespace bungeo;
namespace fs = std::filesystem;
using Call = headless::RecordingTarget::Call;

// Plays the game headless to the frame wanted and keeps its draw calls.
std::vector<Call> record(bool giant) {
  const fs::path dir = fs::temp_directory_path() / ("bungeo_frame_bench_" + std::to_string(giant));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Remove {
    fs::path p;
    ~Remove() { fs::remove_all(p); }
  } remove{dir};
  {
    std::ofstream ini(dir / "bread.ini");
    ini << "[sys]\n";
    if (giant) ini << "bread=40\nmp=20\nalba=0\nch=8\ns0=3\ns4=1\nm=9500000000.25\nck=90000\nskinh=7\nbackh=2\n";
  }
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, dir.string(), 7});
  host.start();
  host.frames(450);
  if (!giant) return host.target().calls();
  // The giant-bread screenshot scene, frame by frame; the frame with the most draws is kept
  // (the first one of the giant bread with the baker's and its trails).
  std::vector<Call> calls;
  auto step = [&] {
    host.frames(1);
    if (host.target().calls().size() > calls.size()) calls = host.target().calls();
  };
  for (int i = 0; i < 101; ++i) {
    host.press(240, 300);
    step();
    host.release();
    step();
  }
  for (int i = 0; i < 30; ++i) step();
  host.press(260, 280);
  for (int i = 0; i < 13; ++i) step();
  host.release();
  for (int i = 0; i < 60; ++i) step();
  fs::remove_all(dir);
  return calls;
}

const std::vector<Call>& frame(bool giant) {
  static const std::vector<Call> idle = record(false), heavy = record(true);
  return giant ? heavy : idle;
}

// state.range(0): 1 issues the SDL calls the render target made for the frame straight to SDL,
// the renderer's own cost of the same list, run next to the target's; range(1): 0 the idle
// screen, 1 the heaviest frame; range(2): pixels wide (480 or 972).
void BM_WindowFrame(benchmark::State& state) {
  const std::vector<Call>& calls = frame(state.range(1) == 1);
  sdl::OffscreenCanvas::Options o;
  o.assets_dir = BUNGEO_ASSETS_DIR;
  o.pixel_scale = static_cast<double>(state.range(2)) / 480;
  o.renderer = sdl::OffscreenCanvas::Renderer::kAccelerated;
  std::string error;
  auto off = sdl::OffscreenCanvas::create(o, error);
  if (!off) return state.SkipWithError(error.c_str());
  // One frame replayed again and again would be all repeating layers to the layer cache, which
  // in the game holds only what really repeats: measured without it, each replay draws it all.
  off->set_layer_cache(false);
  RenderTarget& t = off->target();
  auto draw = [&] {
    t.begin_frame();
    for (const Call& c : calls) {
      if (c.type == Call::Type::kSprite)
        t.sprite(c.sprite);
      else if (c.type == Call::Type::kText)
        t.text(c.text);
      else
        t.rect(c.rect);
    }
    t.end_frame();
  };
  const bool raw = state.range(0) == 1;
  if (raw) {
    // The same frame once through the target, keeping the SDL calls it came down to.
    off->record_raw(true);
    draw();
    off->record_raw(false);
    off->finish();
  }
  for (auto _ : state) {
    if (raw)
      off->replay_raw();
    else
      draw();
    off->finish();
  }
  state.counters["draws"] = static_cast<double>(calls.size());
  state.SetLabel(off->renderer_name());
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"raw", "heavy", "px_wide"})
    ->ArgsProduct({{0, 1}, {0, 1}, {480, 972}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
