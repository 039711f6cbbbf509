// Frames run between two presents draw into a target that drops the draws: the game must end in
// exactly the state of drawing every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/discard_target.h"
#include "game_fixture.h"

namespace bungeo::test {
namespace {

namespace fs = std::filesystem;

// A mid-game save: auto-click, customers, several bread kinds, money to spend in the store.
void write_mid_game_save(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream ini(dir / "bread.ini");
  ini << "[sys]\nbread=24\nmp=12\nalba=12\nch=3\ns1=2\nm=640000000.5\nck=2400\ntime=95\nskin=4\nskinh=3\nbackh=1\n";
}

// Plays the same input on a fresh world; `discard_every` > 1 drops the draws of every frame but
// each discard_every-th. Returns the dump at the end and the draws of the last (drawn) frame.
std::string play(const fs::path& save_dir, int discard_every) {
  write_mid_game_save(save_dir);
  GameWorld g(save_dir.string(), 5);
  DiscardTarget discard(g.host.target());
  long long n = 0;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i, ++n) {
      const bool drawn = discard_every <= 1 || n % discard_every == 0;
      if (!drawn) g.world().canvas().set_target(discard);
      g.host.frames(1);
      g.world().canvas().set_target(g.host.target());
    }
  };
  frames(160);
  for (int i = 0; i < 200; ++i) {
    g.host.press(150 + (i * 37) % 200, 250 + (i * 53) % 300);
    frames(1);
    g.host.release();
    frames(1 + i % 3);
  }
  // The menu, the upgrade store and one of its sheets, then back out.
  for (const auto& [x, y, wait] : {std::tuple{240, 668, 30}, {368, 128, 45}, {368, 288, 30}}) {
    g.host.press(x, y);
    frames(1);
    g.host.release();
    frames(wait);
  }
  for (int i = 0; i < 3; ++i) {
    g.host.key_back();
    frames(30);
  }
  frames(600);
  // The last frame is drawn in both runs, so that its draws compare too.
  g.host.frames(1);
  return g.host.dump().dump() + "\n" + g.host.draws().dump();
}

TEST(FrameSkip, DiscardingDrawsLeavesTheSameGame) {
  const fs::path root = fs::temp_directory_path() / ("bungeo_frame_skip_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string every = play(root / "every", 1);
  EXPECT_EQ(play(root / "half", 2), every) << "every other frame discarded";
  EXPECT_EQ(play(root / "quarter", 4), every) << "three frames of four discarded";
  fs::remove_all(root);
}

}  // namespace
}  // namespace bungeo::test
