// Worlds side by side: each owns its record, so two games run in two threads at once, each from its
// own save and seed, and each ends exactly where it ends when it runs alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "collection_fixture.h"
#include "core/save.h"
#include "game_fixture.h"

namespace bungeo::test {
namespace {

struct Start {
  const char* save;  // the lines of the main file's section
  uint64_t seed;
};

struct Outcome {
  std::string dump;       // the world's dump after the run
  std::string main_file;  // what it saved
};

// Loads, taps for a while and lets the auto-click and the ticks run: saves, side incomes, dice.
Outcome play(const Start& s) {
  SaveFolder folder(s.save);
  GameWorld g(folder.dir, s.seed);
  g.to_play();
  for (int i = 0; i < 300; ++i) {
    g.host.tap(200 + i % 7 * 10, 420);
    g.host.frames(2);
  }
  g.host.frames(600);
  std::ifstream in(g.save_path(kMainFile));
  return {g.host.dump().dump(), std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(TwoWorlds, TwoThreadsFromTwoSavesEachGetTheirOwnDump) {
  const Start a{"m=5000\nbread=10\nalba=3\nck=70\n", 3};
  const Start b{"m=123456\nbread=20\nmp=5\nch=2\ns1=2\nsound=-1\n", 11};
  const Outcome alone_a = play(a), alone_b = play(b);
  ASSERT_NE(alone_a.dump, alone_b.dump);

  Outcome side_a, side_b;
  std::thread ta([&] { side_a = play(a); });
  std::thread tb([&] { side_b = play(b); });
  ta.join();
  tb.join();
  EXPECT_EQ(side_a.dump, alone_a.dump);
  EXPECT_EQ(side_b.dump, alone_b.dump);
  EXPECT_EQ(side_a.main_file, alone_a.main_file);
  EXPECT_EQ(side_b.main_file, alone_b.main_file);

  // Each kept its own progress: the saves it started from, not the other's.
  const auto ga = nlohmann::json::parse(side_a.dump)["global"];
  const auto gb = nlohmann::json::parse(side_b.dump)["global"];
  EXPECT_EQ(ga["bread"], 10);
  EXPECT_EQ(gb["bread"], 20);
  EXPECT_EQ(ga["sound"], 1);
  EXPECT_EQ(gb["sound"], -1);
}

}  // namespace
}  // namespace bungeo::test
