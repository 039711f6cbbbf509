// The whole game's logic, headless, while the field is tapped: about twenty breads in the air,
// the money text changing every tap. Frames per second of wall time.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "core/registry.h"
#include "core/state_dump.h"
#include "platform/headless/host.h"

namespace {

using namespace bungeo;

void BM_HeadlessTappingFrame(benchmark::State& state) {
  global.reset();
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  host.global_fields = describe_global;
  host.start();
  for (int i = 0; i < 400 && host.world().room() != "play"; ++i) host.frames(1);
  // A tap is two frames; the breads of the first 300 taps fill the air before the clock starts.
  for (int i = 0; i < 300; ++i) host.tap(240, 420);
  for (auto _ : state) host.tap(240, 420);
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2, benchmark::Counter::kIsRate);
  state.counters["breads"] = host.world().count(host.world().kind_by_name("o_p"));
}
BENCHMARK(BM_HeadlessTappingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
