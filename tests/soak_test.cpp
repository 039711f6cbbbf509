// A simulated hour of random play: seeded taps, drags, back keys and dialog answers, from a fresh
// save and from a late-game one (every card at its last level, bread 54, rich). Every 1,000
// frames the game state must be sound (every level within its table, none lower than at the
// check before), and a restart from the files on disk must give the same levels, the money last
// saved and no integrity flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "core/kinds.h"
#include "core/save.h"
#include "engine/storage.h"
#include "game_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define BUNGEO_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUNGEO_SOAK_ASAN 1
#endif
#endif

namespace bungeo::test {
namespace {

// An hour at 60 frames a second; ten minutes under AddressSanitizer, which runs far slower.
#ifdef BUNGEO_SOAK_ASAN
constexpr long long kFrames = 36000;
#else
constexpr long long kFrames = 216000;
#endif
constexpr long long kCheckEvery = 1000;

struct Level {
  const char* name;
  double Global::*field;
  size_t table;  // the level indexes a table of this many entries
};
const Level kLevels[] = {
    {"bread", &Global::bread, arraybreadm.size()},
    {"breadmp", &Global::breadmp, arraybreadmp.size()},
    {"breadalba", &Global::breadalba, arraybreaalba.size()},
    {"breadch", &Global::breadch, arraybreadch.size()},
    {"s_0", &Global::s_0, arrays0.size()},
    {"s_1", &Global::s_1, arrays1.size()},
    {"s_2", &Global::s_2, arrays2.size()},
    {"s_3", &Global::s_3, arrays3.size()},
    {"s_4", &Global::s_4, arrays4.size()},
    {"skin", &Global::skin, arrayskin.size()},
};

// Kinds of which the game never has two at once. (Not the menu button: one still narrowing away
// may meet the next one growing in when a menu is closed right after it opened.)
const KindId kSingletons[] = {kind::o_sys,   kind::o_player, kind::o_money, kind::o_back, kind::o_q,
                              kind::o_mouse, kind::o_cheat,  kind::o_tu,    kind::o_blur, kind::o_end};

enum class From { kFresh, kLateGame };

class Soak : public ::testing::TestWithParam<From> {
 protected:
  void SetUp() override {
    const std::string base = std::filesystem::temp_directory_path() / ("bungeo-soak-" + std::to_string(::getpid()));
    dir_ = base + "/game";
    restart_dir_ = base + "/restart";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(dir_);
    if (GetParam() == From::kLateGame) write_late_game();
  }
  // A save far into the game: every card and the skins at their last level, bread 54 (one short
  // of the last), strengthening under way, and money enough for anything.
  void write_late_game() const {
    Global g;
    g.m = ceiling() / 4, g.bread = 54, g.breadmp = 25, g.breadalba = 10, g.breadch = 11;
    g.s_0 = static_cast<double>(arrays0.size() - 1), g.s_1 = static_cast<double>(arrays1.size() - 1);
    g.s_2 = static_cast<double>(arrays2.size() - 1), g.s_3 = static_cast<double>(arrays3.size() - 1);
    g.s_4 = static_cast<double>(arrays4.size() - 1), g.skin = static_cast<double>(arrayskin.size() - 1);
    g.time = 600, g.ck = 50000;
    Storage s(dir_);
    for (const char* file : {kMainFile, kBackupFile}) {
      s.open(file);
      for (const SavedField& f : kSavedFields) s.write_real(kSaveSection, std::string(f.key), g.*(f.member));
      s.write_real(kSaveSection, "key", key_formula(g));
      s.close();
    }
  }
  void TearDown() override { std::filesystem::remove_all(std::filesystem::path(dir_).parent_path()); }
  double saved(const std::string& file, const char* key) const {
    Storage s(dir_);
    s.open(file);
    const double v = s.read_real(kSaveSection, key, 0);
    s.close();
    return v;
  }

  // The state of the running game is sound.
  void check_state(long long frame) {
    const Global& global = game_->global;
    ASSERT_TRUE(std::isfinite(global.m)) << "frame " << frame;
    EXPECT_GE(global.m, 0) << "frame " << frame;
    EXPECT_LE(global.m, ceiling()) << "frame " << frame;
    for (const Level& l : kLevels) {
      const double v = global.*(l.field);
      EXPECT_TRUE(v >= 0 && v == std::floor(v) && v < static_cast<double>(l.table))
          << l.name << " = " << v << " at frame " << frame;
      // Levels only grow, across restarts of the game too.
      EXPECT_GE(v, last_.*(l.field)) << l.name << " fell at frame " << frame;
    }
    last_ = global;
    for (KindId k : kSingletons) EXPECT_LE(game_->world().count(k), 1) << "kind " << k << " at frame " << frame;
  }

  // A second game started from a copy of the files on disk: the same levels, the money of the
  // last save, no flag. It has a record of its own: the running game's is left as it is.
  void check_restart(long long frame) {
    const Global live = game_->global;
    const bool from_backup = saved(kMainFile, "m") == 0;
    const std::string money_file = from_backup ? kBackupFile : kMainFile;
    const double money = saved(money_file, "m");
    std::filesystem::remove_all(restart_dir_);
    std::filesystem::create_directories(restart_dir_);
    for (const char* f : {kMainFile, kBackupFile})
      if (std::filesystem::exists(dir_ + "/" + f)) std::filesystem::copy_file(dir_ + "/" + f, restart_dir_ + "/" + f);
    {
      GameWorld again(restart_dir_, 99);
      const Global& global = again.global;
      again.host.frames(61);  // past the integrity test
      EXPECT_EQ(global.cheat, 0) << "frame " << frame;
      EXPECT_EQ(global.m, money) << "frame " << frame << (from_backup ? " (from the backup)" : "");
      if (!from_backup) {
        for (const Level& l : kLevels) EXPECT_EQ(global.*(l.field), live.*(l.field)) << l.name << " at frame " << frame;
      }
      EXPECT_EQ(global.back_h, live.back_h) << "frame " << frame;
      ++restarts_;
    }
  }

  std::string dir_, restart_dir_;
  Global last_{};  // the levels at the check before
  std::unique_ptr<GameWorld> game_;
  int restarts_ = 0;
};

TEST_P(Soak, AnHourOfRandomPlayKeepsTheSavesSound) {
  std::mt19937_64 rng(20261223);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
  game_ = std::make_unique<GameWorld>(dir_, 5);
  last_ = game_->global;
  long long frame = 0, next_check = kCheckEvery;
  int taps = 0, aimed = 0, drags = 0, backs = 0, answers = 0, games = 1;
  while (frame < kFrames) {
    headless::Host& h = game_->host;
    // With a menu up the player mostly uses it; on the field, mostly taps for money.
    const bool menu_up = game_->world().count(kind::o_blur) > 0;
    const int field_taps = menu_up ? 4 : 30;
    const int more_aimed = menu_up ? 30 : 0;
    const int action = pick(100);
    long long ran = 0;
    if (action < field_taps) {
      h.tap(pick(481), pick(851));
      ran = 2;
      ++taps;
    } else if (action < 45 + more_aimed) {
      // A tap on a random thing on screen other than the field's own, so that menus open, lines
      // are chosen and purchases are made.
      std::vector<Entity*> things;
      for (KindId k = kind::o_menu; k < kind::kCount; ++k)
        if (k != kind::o_start && k != kind::o_p && k != kind::o_human && k != kind::o_e && k != kind::o_blur)
          game_->world().each(k, [&](Entity& e) { things.push_back(&e); });
      if (!things.empty()) {
        const Entity* e = things[static_cast<size_t>(pick(static_cast<int>(things.size())))];
        h.tap(e->x, e->y);
        ran = 2;
        ++aimed;
      }
    } else if (action < 48 + more_aimed) {
      double x = pick(481), y = pick(851);
      h.press(x, y);
      const int steps = 2 + pick(20);
      const double dx = (pick(481) - x) / steps, dy = (pick(851) - y) / steps;
      for (int i = 0; i < steps; ++i) {
        h.frames(1);
        h.move(x += dx, y += dy);
      }
      h.frames(1);
      h.release();
      h.frames(1);
      ran = steps + 2;
      ++drags;
    } else if (action < 49 + more_aimed) {
      h.key_back();
      ++backs;
    } else if (action < 55 + more_aimed && h.dialogs().open_count() > 0) {
      h.dialogs().answer(pick(2) == 0, pick(2) == 0 ? "" : std::to_string(1000 + pick(9000)));
      ++answers;
    }
    const long long idle = 1 + pick(12);
    h.frames(idle);
    ran += idle;
    frame += ran;
    if (game_->host.ended()) {
      // The game ended by its own rules (a quit, a failed auto-clicker check): the player starts
      // it again from the files.
      game_.reset();
      game_ = std::make_unique<GameWorld>(dir_, 5 + games++);
    }
    if (frame >= next_check) {
      next_check += kCheckEvery;
      if (game_->world().room() != "play") continue;
      check_state(frame);
      check_restart(frame);
      if (HasFailure()) break;
    }
  }
  const Global& global = game_->global;
  std::printf(
      "soak: %lld frames, %d taps (%d aimed at things), %d drags, %d back keys, %d answers, %d games, "
      "%d restarts checked; bread %g, promotion %g, auto-click %g, chain stores %g, money %g\n",
      frame, taps + aimed, aimed, drags, backs, answers, games, restarts_, global.bread, global.breadmp,
      global.breadalba, global.breadch, global.m);
  EXPECT_GT(restarts_, static_cast<int>(kFrames / kCheckEvery) / 2);
}

INSTANTIATE_TEST_SUITE_P(Saves, Soak, ::testing::Values(From::kFresh, From::kLateGame),
                         [](const ::testing::TestParamInfo<From>& p) {
                           return p.param == From::kFresh ? std::string("FromAFreshSave")
                                                          : std::string("FromALateGame");
                         });

}  // namespace
}  // namespace bungeo::test
