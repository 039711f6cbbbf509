// One thrown bread against the field's boundary, with the game's own sprites: the test every bread
// runs against the wall in every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless/host.h"

namespace {

using namespace bungeo;

class Thing final : public Entity {};

// state.range(0): 0 in the open field, 1 a few units off the left wall, 2 into the wall.
void BM_BreadAgainstBoundary(benchmark::State& state) {
  GameDef def;
  def.kinds.push_back({"thing", [] { return std::make_unique<Thing>(); }, false});
  def.rooms = {{"field", {}}};
  SpriteBank bank;
  std::string error;
  if (!bank.load(BUNGEO_ASSETS_DIR, error)) return state.SkipWithError(error.c_str());
  headless::Host host(std::move(def), {}, std::move(bank));
  host.start();
  Entity* wall = host.world().create(0, 0, 0);
  wall->set_sprite("spr_q");
  Entity* bread = host.world().create(0, 0, 0);
  bread->set_sprite("spr_p");
  static constexpr double kPlaces[][2] = {{240, 420}, {68, 420}, {30, 420}};
  bread->x = kPlaces[state.range(0)][0];
  bread->y = kPlaces[state.range(0)][1];
  int touching = 0;
  for (auto _ : state) {
    bread->image_angle += 7;  // a thrown bread spins
    touching += bread->overlaps(*wall);
    benchmark::DoNotOptimize(touching);
  }
  state.counters["touching"] = benchmark::Counter(touching, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BreadAgainstBoundary)
    ->ArgName("place")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kNanosecond)
    ->UseRealTime();

}  // namespace
