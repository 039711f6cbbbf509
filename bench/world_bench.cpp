// The runtime's own speed: stepping a headless world, and a whole --headless process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/headless/host.h"

namespace {

using namespace bungeo;

// A bread-like entity: falls, spins, bounces off the floor, draws itself.
class Mover final : public Entity {
 public:
  void on_create() override {
    sprite_index = 0;
    image_speed = 0.25;
    set_speed(3);
    set_direction(x * 7);
    gravity = 0.2;
  }
  void on_step() override {
    image_angle += 5;
    if (y > 800) set_vspeed(-std::abs(vspeed()));
    if (x < 0 || x > 480) set_hspeed(-hspeed());
  }
};

void BM_StepWorld200Movers(benchmark::State& state) {
  GameDef def;
  def.kinds.push_back({"mover", [] { return std::make_unique<Mover>(); }, false});
  def.rooms = {{"field", {}}};
  SpriteBank bank;
  SpriteInfo s{"bread", "", 8, 64, 64, 2, 32, 32, {}, {}, {}, {}, {}};
  s.mask = {Mask::Kind::kRect, 4, 8, 60, 56, {}};
  bank.add(s);
  headless::Host host(std::move(def), {}, std::move(bank));
  host.start();
  for (int i = 0; i < 200; ++i) host.world().create(0, (i * 37) % 480, (i * 53) % 700);
  for (auto _ : state) host.frames(1);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_StepWorld200Movers)->UseRealTime();

// A bread that asks for collisions with the one floor: the scan walks the floor's kind only, so a
// frame must cost about N times one bread, not N times all the entities.
class Floor final : public Entity {
 public:
  void on_create() override { sprite_index = 0; }
};
class Faller final : public Entity {
 public:
  void on_create() override {
    sprite_index = 0;
    collide_with(1);
  }
  void on_step() override { image_angle += 5; }
  void on_collision(Entity& /*other*/) override { ++hits; }
  long long hits = 0;
};

void BM_CollisionScanBreads(benchmark::State& state) {
  GameDef def;
  def.kinds.push_back({"faller", [] { return std::make_unique<Faller>(); }, false});
  def.kinds.push_back({"floor", [] { return std::make_unique<Floor>(); }, false});
  def.rooms = {{"field", {}}};
  SpriteBank bank;
  SpriteInfo s{"bread", "", 8, 64, 64, 2, 32, 32, {}, {}, {}, {}, {}};
  s.mask = {Mask::Kind::kRect, 4, 8, 60, 56, {}};
  bank.add(s);
  headless::Host host(std::move(def), {}, std::move(bank));
  host.start();
  host.world().create(1, 240, 800);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) host.world().create(0, (i * 37) % 480, (i * 53) % 850);
  for (auto _ : state) host.frames(1);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_CollisionScanBreads)->RangeMultiplier(4)->Range(16, 1024)->Complexity()->UseRealTime();

// The whole game, headless, 100,000 frames in one process: start-up, loading screen, play room.
void BM_HeadlessProcess100kFrames(benchmark::State& state) {
  const std::string cmd =
      std::string("printf 'frames 100000\\n' | ") + BUNGEO_BINARY + " --headless --script - > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("the headless run failed");
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_HeadlessProcess100kFrames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
