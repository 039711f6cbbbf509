// Fishing and the tapping contest, on the headless game. The games are started the way the special
// shop starts them: created inside a frame (so their alarms count from that frame), fishing at the
// shop's place over an open menu, the contest at (0, 0) with the menu closed in the same handler.
// The last tests enter through the shop's own pages, swiping to them and pressing its button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/game_state.h"
#include "core/kinds.h"
#include "core/save.h"
#include "core/state_dump.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game/definition.h"
#include "menu/o_menu.h"
#include "minigames/o_daehye.h"
#include "minigames/o_fish.h"
#include "platform/headless/host.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

// Starts a game from inside a frame's step, as the shop's button does from its release.
class ShopStandIn final : public Entity {
 public:
  KindId game = -1;
  double gx = 0, gy = 0;
  bool close = false;
  void on_step() override {
    if (game < 0) return;
    world().create(game, gx, gy);
    if (close) close_menu(world());
    game = -1;
  }
};

constexpr KindId kStandIn = kind::kCount;
constexpr double kShopX = 224, kShopY = 236;  // where the shop creates the fishing panel
constexpr double kFieldX = 240, kFieldY = 300;

GameDef with_stand_in() {
  GameDef def = game_definition();
  KindInfo info;
  info.name = "test_shop_stand_in";
  info.factory = [] { return std::make_unique<ShopStandIn>(); };
  def.kinds.push_back(info);
  return def;
}

struct Game {
  headless::Host host;
  long long frame0 = 0;  // world frame number of the frame the game was started in

  Global& global = global_of(host.world());

  explicit Game(uint64_t seed = 1) : host(with_stand_in(), {BUNGEO_ASSETS_DIR, "", seed}) {
    host.global_fields = describe_global;
    host.start();
    for (int i = 0; i < 400 && w().room() != "play"; ++i) host.frames(1);
    // Past the first bait of the ten-second tick (30 frames in) and with the menu button grown.
    host.frames(40);
    global.bait = 0;
    host.calls().take();
  }
  World& w() { return host.world(); }
  int count(KindId k) { return w().count(k); }

  // Starts `game` in the next frame; that frame is frame 0 of the game.
  void start(KindId game, double x, double y, bool close_menu) {
    auto* s = static_cast<ShopStandIn*>(w().create(kStandIn, 0, 0));
    s->game = game;
    s->gx = x;
    s->gy = y;
    s->close = close_menu;
    host.frames(1);
    frame0 = w().frame_number();
    s->destroy();
  }
  // Frames since frame 0 of the game.
  long long at() { return w().frame_number() - frame0; }
  void run_to(long long n) {
    ASSERT_GE(n, at());
    host.frames(n - at());
  }
  // A press in frame n of the game (released in the next one).
  void press_in(long long n, double x, double y) {
    run_to(n - 1);
    host.press(x, y);
    host.frames(1);
    host.release();
  }
  void open_menu() {
    Entity* menu = w().first(kind::o_menu);
    ASSERT_NE(menu, nullptr);
    host.tap(menu->x, menu->y);
    host.frames(30);
    ASSERT_EQ(count(kind::o_blur), 1);
  }
  // Fishing over an open menu whose list has gone, as after entering the shop's fishing page.
  o_fish* start_fishing() {
    open_menu();
    w().each(kind::o_mn_bread, [](Entity& b) { b.destroy(); });
    start(kind::o_fish, kShopX, kShopY, false);
    return w().first<o_fish>();
  }
  o_daehye* start_contest() {
    start(kind::o_daehye, 0, 0, true);
    return w().first<o_daehye>();
  }
  double saved(const char* key, double fallback = -12345) {
    Storage s(host.storage().dir());
    s.open(kMainFile);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  std::vector<std::string> posts(const std::string& board) {
    std::vector<std::string> out;
    const std::string prefix = "lb.post " + board + " ";
    for (auto& c : host.calls().take())
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
  }
  // The texts drawn in the last frame.
  std::vector<headless::RecordingTarget::Call> texts() {
    std::vector<headless::RecordingTarget::Call> out;
    for (const auto& c : host.target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kText) out.push_back(c);
    return out;
  }
  bool drew_text(const std::string& t) {
    for (const auto& c : texts())
      if (c.text.text == t) return true;
    return false;
  }
};

// ---- fishing -----------------------------------------------------------------------------

TEST(Fishing, PanelPlacesItselfAndUnfoldsIn23Frames) {
  Game g;
  o_fish* f = g.start_fishing();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->x, 240);
  EXPECT_EQ(f->y, 375);
  EXPECT_TRUE(g.w().is_press_safe(kind::o_fish));
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kWaiting);
  // Created in the step of frame 0, it unfolds from the step of frame 1 on.
  g.run_to(22);
  EXPECT_LT(f->image_yscale, 1);
  g.run_to(23);
  EXPECT_GE(f->image_yscale, 1);
  EXPECT_NEAR(f->image_yscale, 1.0025, 0.0001);
  const double settled = f->image_yscale;
  g.run_to(60);
  EXPECT_EQ(f->image_yscale, settled);
  EXPECT_TRUE(g.drew_text("가지고있는 미끼수:0"));
  EXPECT_TRUE(g.drew_text("최고기록:0"));
}

TEST(Fishing, ThreeBaitMakeThreeCastsThenACastOfNothing) {
  Game g;
  Global& global = g.global;
  o_fish* f = g.start_fishing();
  g.run_to(30);
  global.bait = 3;
  global.m = 77;
  global.pish = 5;
  double pish = 5, best = 0;
  for (int cast = 0; cast < 3; ++cast) {
    g.host.frames(1);
    EXPECT_TRUE(g.drew_text("가지고있는 미끼수:" + num_text(3 - cast))) << cast;
    g.host.press(f->x, f->y);
    g.host.frames(1);
    g.host.release();
    EXPECT_EQ(global.bait, 2 - cast);
    EXPECT_EQ(g.count(kind::o_fish_p), f->best) << cast;
    pish += f->best;
    best = std::max(best, f->best);
    EXPECT_EQ(global.pish, pish);
    EXPECT_EQ(global.bestpish, best);
    // Posted and saved after each cast.
    EXPECT_EQ(g.posts(settings::kLeaderboardFish), std::vector<std::string>{exact_text(f->best)});
    EXPECT_EQ(g.saved("pish"), pish);
    EXPECT_EQ(g.saved("bestpish"), best);
    EXPECT_EQ(g.saved("m"), 77);
    EXPECT_EQ(g.saved("key"), key_formula(global));
    // The count of the cast shows in white at the panel's centre.
    EXPECT_TRUE(g.drew_text(num_text(f->best)));
    g.host.frames(10);
  }
  EXPECT_TRUE(g.drew_text("가지고있는 미끼수:0"));
  // No bait: the old breads go, nothing is caught, spent, posted or saved, and 0 shows for 80 frames.
  std::filesystem::remove(g.host.storage().dir() + "/" + kMainFile);
  g.host.press(f->x, f->y);
  g.host.frames(1);
  g.host.release();
  EXPECT_EQ(g.count(kind::o_fish_p), 0);
  EXPECT_EQ(f->best, 0);
  EXPECT_EQ(global.bait, 0);
  EXPECT_EQ(global.pish, pish);
  EXPECT_TRUE(g.posts(settings::kLeaderboardFish).empty());
  EXPECT_EQ(g.saved("pish"), -12345);
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kShowing);
  bool zero_in_white = false;
  for (const auto& c : g.texts())
    if (c.text.text == "0" && c.text.colour == kWhite && c.text.x == 240 && c.text.y == 375) zero_in_white = true;
  EXPECT_TRUE(zero_in_white);
  // The menu stays up: the panel is press-safe.
  EXPECT_EQ(g.count(kind::o_blur), 1);
  EXPECT_EQ(dynamic_cast<o_blur*>(g.w().first(kind::o_blur))->des, 0);
}

TEST(Fishing, ACastUnderTheRecordKeepsItAndIsStillPosted) {
  Game g(7);
  Global& global = g.global;
  o_fish* f = g.start_fishing();
  g.run_to(30);
  global.bait = 1;
  global.bestpish = 500;
  global.cheat = 1;  // a flagged save posts all the same
  g.host.tap(f->x, f->y);
  EXPECT_LT(f->best, 500);
  EXPECT_EQ(global.bestpish, 500);
  EXPECT_EQ(g.posts(settings::kLeaderboardFish), std::vector<std::string>{exact_text(f->best)});
  EXPECT_EQ(g.saved("bestpish"), 500);
  EXPECT_EQ(g.saved("key"), -1);  // what a flagged game writes
}

TEST(Fishing, CountShowsFor80FramesAndTheBreadsOutliveThePanel) {
  Game g(3);
  Global& global = g.global;
  o_fish* f = g.start_fishing();
  g.run_to(30);
  global.bread = 3;
  global.bait = 40;
  // Casts until one catches something.
  for (int k = 0; k < 40 && g.count(kind::o_fish_p) == 0; ++k) g.host.tap(f->x, f->y);
  ASSERT_GT(g.count(kind::o_fish_p), 0);
  const long long cast = g.w().frame_number() - 1;  // the frame of the press (a tap is two frames)
  std::vector<Entity*> caught;
  g.w().each(kind::o_fish_p, [&](Entity& p) {
    caught.push_back(&p);
    EXPECT_GE(p.image_index, 0);
    EXPECT_LE(p.image_index, 3);
    EXPECT_EQ(p.image_speed, 0);
  });
  const uint64_t first_id = caught[0]->id();
  // Close the menu with a press off the panel: the panel goes once the overlay has faded.
  g.host.tap(kFieldX, 800);
  EXPECT_EQ(dynamic_cast<o_blur*>(g.w().first(kind::o_blur))->des, 1);
  for (int k = 0; k < 20 && g.count(kind::o_blur) > 0; ++k) {
    EXPECT_EQ(g.count(kind::o_fish), 1);
    g.host.frames(1);
  }
  ASSERT_EQ(g.count(kind::o_blur), 0);
  g.host.frames(1);
  EXPECT_EQ(g.count(kind::o_fish), 0);
  // The breads of the cast fly on, stepping from the frame they were made in: standing still after
  // 50 steps, drifting back at 3 units a frame in their last, gone after 80 frames.
  g.host.frames(cast + 49 - g.w().frame_number());
  Entity* p = g.w().find(first_id);
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->speed(), 0, 1e-9);
  g.host.frames(30);
  ASSERT_NE(g.w().find(first_id), nullptr);
  EXPECT_NEAR(p->speed(), -3, 1e-9);
  g.host.frames(1);
  EXPECT_EQ(g.w().find(first_id), nullptr);
  EXPECT_EQ(g.count(kind::o_fish_p), 0);
}

TEST(Fishing, DisplayStatesFollowTheCasts) {
  Game g;
  o_fish* f = g.start_fishing();
  g.run_to(30);
  g.host.tap(f->x, f->y);
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kShowing);
  g.host.frames(78);  // 79 frames after the press
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kShowing);
  g.host.frames(1);
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kAfter);
  EXPECT_FALSE(g.drew_text("0"));
  // A new press restarts the 80 frames.
  g.host.tap(f->x, f->y);
  g.host.frames(40);
  g.host.tap(f->x, f->y);
  g.host.frames(60);
  EXPECT_DOUBLE_EQ(f->image_speed, o_fish::kShowing);
}

// The chain rule over many seeded casts against its reference values.
TEST(Fishing, CatchesFollowTheChainRule) {
  Game g(2024);
  Global& global = g.global;
  o_fish* f = g.start_fishing();
  g.run_to(30);
  g.w().services().storage = nullptr;  // thousands of saves would only measure the disk
  constexpr int kCasts = 20000;
  global.bait = kCasts + 10;
  std::map<int, int> at_least;
  const int marks[] = {1, 10, 12, 20, 30, 50};
  double total = 0;
  for (int c = 0; c < kCasts; ++c) {
    g.host.tap(f->x, f->y);
    total += f->best;
    for (int m : marks)
      if (f->best >= m) ++at_least[m];
  }
  g.host.calls().take();
  const double n = kCasts;
  EXPECT_NEAR(total / n, 11.94, 0.25);
  EXPECT_NEAR(1 - at_least[1] / n, 1.0 / 102, 0.003);
  EXPECT_NEAR(at_least[10] / n, 0.591, 0.015);
  EXPECT_NEAR(at_least[12] / n, 0.476, 0.015);
  EXPECT_NEAR(at_least[20] / n, 0.142, 0.01);
  EXPECT_NEAR(at_least[30] / n, 0.015, 0.004);
  EXPECT_LE(at_least[50], 5);
  EXPECT_EQ(global.pish, total);
}

// ---- tapping contest ---------------------------------------------------------------------

TEST(Contest, PhasesAndAlarmsFollowTheTimeline) {
  Game g;
  o_daehye* d = g.start_contest();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->x, 0);
  EXPECT_EQ(d->y, 0);
  struct Row {
    long long frame;
    double start, light;
  };
  const Row rows[] = {{0, 5, 1},   {9, 5, 1},    {10, 5, 0},    {58, 5, 0},    {59, 4, 0},    {117, 4, 0},
                      {118, 3, 0}, {176, 3, 0},  {177, 2, 0},   {235, 2, 0},   {236, 1, 0},   {294, 1, 0},
                      {295, 0, 0}, {1194, 0, 0}, {1195, -1, 0}, {1254, -1, 0}, {1255, -1, 1}, {1284, -1, 1}};
  for (const Row& r : rows) {
    g.run_to(r.frame);
    ASSERT_EQ(g.count(kind::o_daehye), 1) << r.frame;
    EXPECT_EQ(d->start, r.start) << r.frame;
    EXPECT_EQ(d->light, r.light) << r.frame;
  }
  g.run_to(1285);
  EXPECT_EQ(g.count(kind::o_daehye), 0);
}

TEST(Contest, TimerShowsWholeSecondsAndFramesLeft) {
  Game g;
  o_daehye* d = g.start_contest();
  g.run_to(294);
  EXPECT_EQ(d->time, 15);
  for (int r = 0; r < 900; ++r) {
    g.host.frames(1);
    // With f frames left the timer shows floor(f / 60) + (f mod 60) / 100.
    const int left = 899 - r;
    const double expected = std::floor(left / 60.0) + (left % 60) / 100.0;
    ASSERT_NEAR(d->time, expected, 1e-6) << "run frame " << r;
    ASSERT_EQ(contest_time_text(d->time), contest_time_text(expected)) << r;
  }
  EXPECT_EQ(d->start, 0);
  EXPECT_EQ(contest_time_text(d->time), "0.00");
  g.host.frames(1);
  EXPECT_EQ(d->start, -1);
}

// The texts drawn at a few moments, red, in the contest fonts.
TEST(Contest, TextsAreRedInTheContestFonts) {
  struct Shot {
    long long frame;
    std::string text, font;
    double x, y;
  };
  Game h;
  h.start_contest();
  // An unknown font name falls back to font0.
  EXPECT_GT(h.w().canvas().font_id("font_daehye"), 0);
  EXPECT_GT(h.w().canvas().font_id("font_daehye_count"), 0);
  const Shot shots[] = {{0, "READY..5", "font_daehye", 40, 4},     {236, "READY..1", "font_daehye", 40, 4},
                        {295, "14.59", "font_daehye", 120, 4},     {296, "14.58", "font_daehye", 120, 4},
                        {354, "14.00", "font_daehye", 120, 4},     {355, "13.59", "font_daehye", 120, 4},
                        {1000, "0", "font_daehye_count", 230, 90}, {1194, "0.00", "font_daehye", 120, 4},
                        {1195, "0", "font_daehye", 170, 4}};
  for (const Shot& s : shots) {
    h.run_to(s.frame);
    bool found = false;
    for (const auto& c : h.texts())
      if (c.text.text == s.text && c.text.font == h.w().canvas().font_id(s.font) && c.text.x == s.x &&
          c.text.y == s.y && c.text.colour == kRed)
        found = true;
    EXPECT_TRUE(found) << s.frame << " " << s.text;
  }
}

TEST(Contest, OnlyPressesOfTheRunCountAndTheLastOneStillFlashes) {
  Game g;
  Global& global = g.global;
  o_daehye* d = g.start_contest();
  const double ck0 = global.ck;
  g.press_in(294, kFieldX, kFieldY);
  EXPECT_EQ(d->touch, 0);
  EXPECT_EQ(global.ck, ck0 + 1);  // the field earns all the same
  g.press_in(295, kFieldX, kFieldY);
  EXPECT_EQ(d->touch, 1);
  EXPECT_EQ(d->light, 1);
  g.run_to(298);
  EXPECT_EQ(d->light, 0);  // 3 frames of white
  g.press_in(1195, kFieldX, kFieldY);
  EXPECT_EQ(d->touch, 2);
  EXPECT_EQ(d->start, -1);
  EXPECT_EQ(d->light, 1);
  g.press_in(1196, kFieldX, kFieldY);
  EXPECT_EQ(d->touch, 2);
  EXPECT_EQ(d->light, 1);
  g.run_to(1198);
  EXPECT_EQ(d->light, 0);
  EXPECT_EQ(global.ck, ck0 + 4);
}

TEST(Contest, TheEndPostsKeepsTheRecordAndSaves) {
  struct Case {
    double presses, best_before, best_after;
  };
  for (const Case c : {Case{0, 5, 5}, Case{7, 5, 7}, Case{3, 5, 5}}) {
    Game g;
    Global& global = g.global;
    global.besttouch = c.best_before;
    o_daehye* d = g.start_contest();
    for (int k = 0; k < c.presses; ++k) g.press_in(400 + 10 * k, kFieldX, kFieldY);
    g.run_to(1254);
    g.host.calls().take();
    EXPECT_EQ(g.saved("besttouch"), -12345) << c.presses;
    const double m = global.m;
    g.run_to(1255);
    EXPECT_EQ(d->touch, c.presses);
    EXPECT_EQ(g.posts(settings::kLeaderboardContest), std::vector<std::string>{exact_text(c.presses)});
    EXPECT_EQ(global.besttouch, c.best_after);
    EXPECT_EQ(g.saved("besttouch"), c.best_after);
    EXPECT_EQ(g.saved("m"), m);
    EXPECT_EQ(g.saved("key"), key_formula(global));
  }
}

TEST(Contest, AMenuOpenedDuringTheRunEarnsNothingButCounts) {
  Game g;
  Global& global = g.global;
  o_daehye* d = g.start_contest();
  g.run_to(400);
  g.open_menu();
  const double m = global.m, ck = global.ck, touch = d->touch;
  // A press on a category button keeps the menu open; a press on the field closes it. Neither earns.
  Entity* button = g.w().first(kind::o_mn_bread);
  ASSERT_NE(button, nullptr);
  g.press_in(g.at() + 1, button->x, button->y);
  EXPECT_EQ(g.count(kind::o_blur), 1);
  g.press_in(g.at() + 2, kFieldX, kFieldY);
  EXPECT_EQ(d->touch, touch + 2);
  EXPECT_EQ(global.m, m);
  EXPECT_EQ(global.ck, ck);
}

TEST(Contest, ASecondEntryStartsNothingAndTheBackKeyDoesNotStopIt) {
  Game g;
  o_daehye* d = g.start_contest();
  g.press_in(300, kFieldX, kFieldY);
  g.run_to(500);
  const double time = d->time;
  g.start(kind::o_daehye, 0, 0, true);
  EXPECT_EQ(g.count(kind::o_daehye), 1);
  EXPECT_EQ(g.w().first<o_daehye>(), d);
  EXPECT_EQ(d->touch, 1);
  EXPECT_NEAR(d->time, time - 0.01, 1e-9);
  g.host.key_back();
  g.host.frames(1);
  EXPECT_EQ(g.count(kind::o_daehye), 1);
  EXPECT_EQ(d->start, 0);
}

// ---- through the shop's pages --------------------------------------------------------------

// Opens the shop from the menu and swipes it to `page`, as a player does.
struct ShopEntry {
  Game& g;
  Entity* hub = nullptr;
  explicit ShopEntry(Game& game) : g(game) {}
  bool open(int page) {
    g.open_menu();
    Entity* special = nullptr;
    g.w().each(kind::o_mn_bread, [&](Entity& b) {
      if (std::lround(b.image_index) == 1) special = &b;
    });
    if (!special) return false;
    g.host.tap(special->x, special->y);
    g.host.frames(40);
    hub = g.w().first(kind::o_shop);
    if (!hub) return false;
    // A slow drag of 210 units to the left turns one page; its glide stays short of a second.
    for (int k = 0; k < page; ++k) {
      g.host.press(400, 300);
      g.host.frames(1);
      g.host.move(300, 300);
      g.host.frames(60);
      g.host.move(190, 300);
      g.host.frames(60);
      g.host.release();
      g.host.frames(60);
    }
    return std::lround(hub->image_index) == page;  // the page index is the hub's frame
  }
  bool enter() {
    Entity* button = g.w().first(kind::o_buy);
    if (!button) return false;
    g.host.tap(button->x, button->y);
    return true;
  }
  // The description of the hub's page as drawn now, with its record.
  bool shows(const std::string& text) {
    for (const auto& c : g.texts())
      if (c.text.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST(MiniGamesFromTheShop, FishingPageStartsFishingAndShowsTheNewRecord) {
  Game g;
  Global& global = g.global;
  ShopEntry shop(g);
  ASSERT_TRUE(shop.open(2));
  global.bait = 1;
  global.bestpish = 0;
  ASSERT_TRUE(shop.enter());
  g.host.frames(30);
  EXPECT_EQ(g.count(kind::o_shop), 0);
  EXPECT_EQ(g.count(kind::o_buy), 0);
  EXPECT_EQ(g.count(kind::o_blur), 1);
  o_fish* f = g.w().first<o_fish>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->x, 240);
  EXPECT_EQ(f->y, 375);
  // Casts until a catch sets a record (bait comes back each time).
  for (int k = 0; k < 20 && global.bestpish == 0; ++k) {
    global.bait = 1;
    g.host.tap(f->x, f->y);
  }
  ASSERT_GT(global.bestpish, 0);
  EXPECT_EQ(g.count(kind::o_blur), 1);
  // Close and reopen: the fishing page shows the record.
  g.host.tap(kFieldX, 800);
  g.host.frames(40);
  EXPECT_EQ(g.count(kind::o_fish), 0);
  ShopEntry again(g);
  ASSERT_TRUE(again.open(2));
  EXPECT_TRUE(again.shows("최고기록: " + num_text(global.bestpish)));
}

TEST(MiniGamesFromTheShop, ContestPageStartsTheContestOnceAndItsRecordShows) {
  Game g;
  Global& global = g.global;
  global.besttouch = 0;
  ShopEntry shop(g);
  ASSERT_TRUE(shop.open(3));
  ASSERT_TRUE(shop.enter());
  const long long entered = g.w().frame_number();  // the frame of the release, the second of the tap
  o_daehye* d = g.w().first<o_daehye>();
  ASSERT_NE(d, nullptr);
  g.host.frames(30);
  EXPECT_EQ(g.count(kind::o_shop), 0);
  EXPECT_EQ(g.count(kind::o_blur), 0);
  EXPECT_EQ(global.click, 0);
  // A second entry while it runs closes the shop and starts nothing; its presses (the menu
  // button, the category, the swipes, the button) are touches of the running contest.
  ShopEntry second(g);
  ASSERT_TRUE(second.open(3));
  ASSERT_EQ(d->start, 0);
  const double touch = d->touch, time = d->time;
  ASSERT_TRUE(second.enter());
  g.host.frames(30);
  EXPECT_EQ(g.count(kind::o_daehye), 1);
  EXPECT_EQ(g.count(kind::o_shop), 0);
  EXPECT_EQ(g.count(kind::o_blur), 0);
  EXPECT_EQ(d->touch, touch + 1);
  EXPECT_LT(d->time, time);
  // Tap through the rest of the run.
  for (int k = 0; k < 12; ++k) {
    g.host.tap(kFieldX, kFieldY);
    g.host.frames(20);
  }
  ASSERT_EQ(d->start, 0);
  const double total = d->touch;
  while (g.w().frame_number() < entered + 1284) g.host.frames(1);
  EXPECT_EQ(g.count(kind::o_daehye), 1);
  g.host.frames(1);
  EXPECT_EQ(g.count(kind::o_daehye), 0);
  EXPECT_EQ(global.besttouch, total);
  ShopEntry again(g);
  ASSERT_TRUE(again.open(3));
  EXPECT_TRUE(again.shows("최고기록: " + num_text(total)));
}

}  // namespace
}  // namespace bungeo::test
