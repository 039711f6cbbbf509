#pragma once
// The whole game on the headless backend, with the built assets. One line builds it; tests step it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/state_dump.h"
#include "game/definition.h"
#include "platform/headless/host.h"

namespace bungeo::test {

struct GameWorld {
  headless::Host host;
  Global& global;  // this world's record

  // save_dir empty: a fresh temporary folder.
  explicit GameWorld(std::string save_dir = "", uint64_t seed = 1)
      : host(game_definition(), {BUNGEO_ASSETS_DIR, std::move(save_dir), seed}), global(global_of(host.world())) {
    host.global_fields = describe_global;
    host.start();
  }
  World& world() { return host.world(); }
  // Steps until the play room has begun (the loading screen takes 150 frames).
  void to_play() {
    for (int i = 0; i < 400 && world().room() != "play"; ++i) host.frames(1);
  }
  std::string save_path(const std::string& file) { return host.storage().dir() + "/" + file; }
  // The texts drawn in the last frame, in drawing order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& c : host.target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kText) out.push_back(c.text.text);
    return out;
  }
};

}  // namespace bungeo::test
