// The whole game's logic, headless, while the field is tapped: about twenty breads in the air,
// the money text changing every tap. Frames per second of wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/game_state.h"
#include "core/state_dump.h"
#include "game/definition.h"
#include "platform/headless/host.h"
#include "platform/sdl/offscreen.h"

namespace {

using namespace bungeo;

// Starts the game and runs the loading screen until the play field is up.
void start_on_play_field(headless::Host& host) {
  host.start();
  for (int i = 0; i < 400 && host.world().room() != "play"; ++i) host.frames(1);
}

void BM_HeadlessTappingFrame(benchmark::State& state) {
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  host.global_fields = describe_global;
  start_on_play_field(host);
  // A tap is two frames; the breads of the first 300 taps fill the air before the clock starts.
  for (int i = 0; i < 300; ++i) host.tap(240, 420);
  for (auto _ : state) host.tap(240, 420);
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2, benchmark::Counter::kIsRate);
  state.counters["breads"] = host.world().count(host.world().kind_by_name("o_p"));
}
BENCHMARK(BM_HeadlessTappingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference for the tapping frame: the same game on the play field with nothing tapped.
void BM_HeadlessIdleFrame(benchmark::State& state) {
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  host.global_fields = describe_global;
  start_on_play_field(host);
  for (auto _ : state) host.frames(1);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessIdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Hands only the texts to the window backend's target: the sprites are not what is counted.
class TextsOnly final : public RenderTarget {
 public:
  explicit TextsOnly(RenderTarget& t) : t_(t) {}
  void begin_frame() override { t_.begin_frame(); }
  void end_frame() override { t_.end_frame(); }
  void sprite(const SpriteDraw& /*d*/) override {}
  void text(const TextDraw& d) override { t_.text(d); }
  void rect(const RectDraw& /*d*/) override {}
  double text_width(int font, const std::string& text) override { return t_.text_width(font, text); }

 private:
  RenderTarget& t_;
};

// The same tapping with its texts drawn by the window backend (SDL's software renderer, no
// display needed): whether a steady tapping frame still asks SDL_ttf to render anything (the
// money text changes with every tap). Reports the renders per 300 frames after the first 300.
void BM_TappingTextRenders(benchmark::State& state) {
  sdl::OffscreenCanvas::Options o;
  o.assets_dir = BUNGEO_ASSETS_DIR;
  o.pixel_scale = 2;
  o.renderer = sdl::OffscreenCanvas::Renderer::kSoftware;
  std::string error;
  auto off = sdl::OffscreenCanvas::create(o, error);
  if (!off) return state.SkipWithError(error.c_str());
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  host.start();
  TextsOnly texts(off->target());
  host.world().canvas().set_target(texts);
  for (int i = 0; i < 400 && host.world().room() != "play"; ++i) host.frames(1);
  for (int i = 0; i < 150; ++i) host.tap(240, 420);
  const unsigned long long before = off->text_renders();
  long long frames = 0;
  for (auto _ : state) {
    host.tap(240, 420);
    frames += 2;
  }
  state.counters["ttf_renders_per_300_frames"] =
      static_cast<double>(off->text_renders() - before) * 300 / static_cast<double>(std::max(1LL, frames));
  host.world().canvas().set_target(host.target());
}
BENCHMARK(BM_TappingTextRenders)->Unit(benchmark::kMicrosecond)->Iterations(150)->UseRealTime();

}  // namespace
