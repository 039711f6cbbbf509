// The settings panel through its real controls: the money cap and the score posts at opening, the
// leaderboards, the statistics message and the music switch, and the menu closing on any choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "collection_fixture.h"
#include "core/economy.h"
#include "engine/reals.h"
#include "menu/o_st_bread.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

struct Settings : MenuDriver {
  GameWorld game;
  Global& global = game.global;
  explicit Settings(std::string save_dir = "") : MenuDriver{game}, game(std::move(save_dir)) { g.to_play(); }

  void open_settings(const std::function<void()>& before_choice = {}) {
    open_category(o_mn_bread::kSettings, before_choice);
  }
  void choose(int entry) {
    Entity* b = this->entry(kind::o_st_bread, entry);
    ASSERT_NE(b, nullptr) << entry;
    tap(*b);
  }
  std::vector<std::string> calls_matching(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : g.host.calls().take())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

TEST(Settings, OpeningThePanelCutsTheMoneyToItsCapEvenWithoutAChoice) {
  Settings t;
  Global& global = t.global;
  EXPECT_EQ(o_st_bread::money_cap(kBreadmax), 2142000000000);
  global.m = ceiling();
  t.open_settings();
  ASSERT_EQ(t.w().count(kind::o_st_bread), 3);
  EXPECT_EQ(global.m, 2142000000000);
  t.g.host.key_back();  // nothing chosen
  t.g.host.frames(70);
  EXPECT_EQ(t.saved(kMainFile, "m"), 2142000000000) << "the per-second tick writes the lower amount";
  // Money under the cap is left alone.
  t.open_settings([&] { global.m = 1000; });
  EXPECT_EQ(global.m, 1000);
}

TEST(Settings, EachButtonPostsTheThreeScoresUnlessTheSaveIsFlagged) {
  {
    Settings t;
    Global& global = t.global;
    t.open_settings([&] {
      global.m = 1234567;
      global.ck = 4321;
      t.g.host.calls().take();
    });
    // The play time goes on with the per-second tick; the three buttons are made in one frame.
    const std::vector<std::string> once = {"lb.post lb_money 123", "lb.post lb_touch 4321",
                                           "lb.post lb_time " + exact_text(global.time)};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(t.calls_matching("lb."), expected);
  }
  Settings t;
  Global& global = t.global;
  global.cheat = 1;
  global.m = ceiling();
  t.open_settings();
  EXPECT_TRUE(t.calls_matching("lb.").empty()) << "an edited save posts nothing";
  EXPECT_EQ(global.m, 2142000000000) << "the cap applies all the same";
}

TEST(Settings, TheLeaderboardsShowOrAskForSignInFirst) {
  for (bool signed_in : {false, true}) {
    Settings t;
    t.g.host.games().on = signed_in;
    t.open_settings();
    t.g.host.calls().take();
    t.choose(o_st_bread::kLeaderboards);
    const auto calls = t.calls_matching("lb.");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], signed_in ? "lb.show" : "lb.signin") << signed_in;
    // Signed in, the game's leaderboard screen opens over the menu, which closes with it (its own
    // tests); otherwise the menu closes at once.
    EXPECT_EQ(t.w().count(kind::o_rank), signed_in ? 1 : 0);
    EXPECT_EQ(calls.size(), signed_in ? 6u : 1u) << "the screen reads the five boards";
    EXPECT_EQ(t.w().first<o_blur>()->des, signed_in ? 0 : 1) << signed_in;
    t.w().each<o_st_bread>([&](o_st_bread& b) { EXPECT_EQ(b.des, 1) << signed_in; });
  }
}

TEST(Settings, TheStatisticsMessage) {
  struct Case {
    double time, ck, bread, mp;
    std::string text;
  } cases[] = {
      {0, 0, 0, 0, "플레이시간:0분#터치한수:0#붕어빵가격:100원"},
      {47.5, 830, 0, 0, "플레이시간:47.50분#터치한수:830#붕어빵가격:100원"},
      // The promotion bonus counts, rounded down: 3 levels are 15 percent more.
      {61.25, 12, 4, 3, "플레이시간:61.25분#터치한수:12#붕어빵가격:{kind 4 x 1.15}00원"},
  };
  for (Case& c : cases) {
    Settings t;  // the tables are built when the play room starts
    if (const auto at = c.text.find("{kind 4 x 1.15}"); at != std::string::npos)
      c.text.replace(at, 15, num_text(std::floor(arraybreadm[4] * 1.15)));
    Global& global = t.global;
    t.open_settings();
    global.time = c.time, global.ck = c.ck, global.bread = c.bread, global.breadmp = c.mp;
    t.g.host.calls().take();
    t.choose(o_st_bread::kStatistics);
    const auto calls = t.calls_matching("dialog.message");
    ASSERT_EQ(calls.size(), 1u) << c.text;
    EXPECT_TRUE(calls[0].ends_with(" " + c.text)) << calls[0];
    EXPECT_EQ(t.w().first<o_blur>()->des, 1);
  }
}

TEST(Settings, TheMusicSwitchIsSavedAndTheMusicFollowsAfterEveryChoice) {
  Settings t;
  Global& global = t.global;
  ASSERT_EQ(global.sound, 1);
  t.open_settings();
  t.g.host.frames(1);
  // The switch shows its state: on.
  const auto on = t.sprites_drawn("spr_st_sound");
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].frame, 0);
  t.g.host.calls().take();
  t.choose(o_st_bread::kSound);
  EXPECT_EQ(global.sound, -1);
  EXPECT_EQ(t.saved(kMainFile, "sound"), -1);
  EXPECT_EQ(t.calls_matching("sound.stop"), std::vector<std::string>{"sound.stop sound0"});
  t.g.host.frames(40);

  // The statistics with the music off leave it off.
  t.open_settings();
  t.g.host.frames(1);
  EXPECT_EQ(t.sprites_drawn("spr_st_sound").at(0).frame, 1) << "off";
  t.g.host.calls().take();
  t.choose(o_st_bread::kStatistics);
  for (const std::string& c : t.g.host.calls().take()) EXPECT_EQ(c.find("sound0"), std::string::npos) << c;
  t.g.host.frames(40);

  // The second press of the switch starts the music again, from its beginning.
  t.open_settings();
  t.g.host.calls().take();
  t.choose(o_st_bread::kSound);
  EXPECT_EQ(global.sound, 1);
  EXPECT_EQ(t.saved(kMainFile, "sound"), 1);
  EXPECT_EQ(t.calls_matching("music.play"), std::vector<std::string>{"music.play sound0"});
  t.g.host.frames(40);

  // Music already playing is not restarted by a choice.
  t.open_settings();
  t.g.host.calls().take();
  t.choose(o_st_bread::kLeaderboards);
  EXPECT_TRUE(t.calls_matching("music").empty());
}

TEST(Settings, ASecondTapOnALeavingSwitchDoesNotTurnItBack) {
  Settings t;
  Global& global = t.global;
  t.open_settings();
  Entity* sw = t.entry(kind::o_st_bread, o_st_bread::kSound);
  ASSERT_NE(sw, nullptr);
  t.tap(*sw);
  t.tap(*sw);
  EXPECT_EQ(global.sound, -1);
  EXPECT_EQ(t.saved(kMainFile, "sound"), -1);
}

TEST(Settings, TheBackKeyClosesThePanelWithoutAChoice) {
  Settings t;
  Global& global = t.global;
  t.open_settings();
  t.g.host.calls().take();
  t.g.host.key_back();
  t.g.host.frames(40);
  EXPECT_EQ(t.w().count(kind::o_st_bread), 0);
  EXPECT_EQ(t.w().count(kind::o_blur), 0);
  EXPECT_EQ(global.sound, 1);
  for (const std::string& c : t.g.host.calls().take())
    EXPECT_TRUE(c.rfind("dialog", 0) != 0 && c.rfind("lb.", 0) != 0 && c.find("sound0") == std::string::npos) << c;
}

}  // namespace
}  // namespace bungeo::test
