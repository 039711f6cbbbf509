/*
 * Checks what a start of the game makes of the save files on disk, and how the loading screen runs
 * until the play room takes over. The tests put a main file, and at times a backup, into a
 * temporary folder, or let a first game write them, and then build a GameWorld on that folder. The
 * files must be there before the GameWorld is built, because the saved values are already in its
 * Global when the constructor returns. Frames are then run by hand: the key is tested on frame 60
 * and the room changes on frame 150.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "core/o_start.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game/definition.h"
#include "game_fixture.h"
#include "temp_folder.h"

namespace bungeo {
namespace {

class StartTest : public ::testing::Test {
 protected:
  // Needed between cases that share one test body: a backup left by one case would otherwise be
  // found by the next, which may write none.
  void fresh() { folder_.fresh(); }
  void write(const std::string& f, const std::string& text) const { std::ofstream(dir_ / f) << text; }
  // Reads through a Storage of its own, so the answer comes from the file and not from the running
  // game's values. The odd fallback tells a missing key from a stored 0: a check for 0 passes only
  // if the key is really there.
  double value(const std::string& f, const std::string& key, double fallback = -12345) const {
    Storage s(dir_.string());
    s.open(f);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  std::string dir() const { return dir_.string(); }
  test::TempFolder folder_{"bungeo-start"};
  // Refers into folder_ and so has to be declared after it, since members are initialised in the
  // order of their declaration.
  std::filesystem::path& dir_ = folder_.path;
};

o_start* screen(test::GameWorld& g) { return g.world().first<o_start>(); }

// The main file as the game writes it, with the key its values call for.
std::string save_text(const Global& v, const std::string& key_text) {
  std::ostringstream out;
  out << "[sys]\n";
  // The values go out as exact_text because the tests compare what is loaded with EXPECT_EQ,
  // without a tolerance.
  for (const SavedField& f : kSavedFields) out << f.key << "=\"" << exact_text(v.*(f.member)) << "\"\n";
  // An empty key_text leaves the line out altogether, which is a case of its own: a file without a
  // key is not flagged, one with a wrong key is. As this is the last line of the only section, a
  // caller can append further keys to the text.
  if (!key_text.empty()) out << "key=\"" << key_text << "\"\n";
  return out.str();
}

// The sound switch is -1 where a fresh install has 1, and the time has a long fraction, so a value
// left at its default or rounded on the way shows up.
Global some_progress() {
  Global v;
  v.m = 4321.75, v.bread = 12, v.breadmp = 7, v.breadalba = 4, v.breadch = 3;
  v.s_0 = 2, v.s_1 = 1, v.s_2 = 1, v.s_3 = 4, v.s_4 = 1, v.skin = 5, v.back_h = 2;
  v.time = 33.516666666666666, v.ck = 12000, v.sound = -1, v.url = 0, v.pish = 40, v.bestpish = 6, v.besttouch = 88;
  return v;
}

TEST_F(StartTest, FreshInstallShowsTheLoadingScreenFor150Frames) {
  test::GameWorld g(dir());
  Global& global = g.global;
  ASSERT_NE(screen(g), nullptr);
  EXPECT_EQ(g.world().room(), "start");
  // The game-start banner calls: added, then placed centred on the bottom edge, then the service.
  EXPECT_EQ(
      g.host.calls().take(),
      (std::vector<std::string>{"ads.banner " + std::string(settings::kBannerUnitId) + " 1",
                                "ads.banner_at " + std::string(settings::kBannerUnitId) + " 1 80 800",
                                "ads.init " + std::string(settings::kInterstitialUnitId) + " " + settings::kAdAppId}));
  EXPECT_EQ(global.m, 0);
  EXPECT_EQ(global.sound, 1);
  // The start itself has written this key, as the folder was empty before.
  EXPECT_EQ(value(kMainFile, "check"), 0);
  g.host.frames(149);
  EXPECT_EQ(g.world().room(), "start");
  g.host.frames(1);
  EXPECT_EQ(g.world().room(), "play");
  EXPECT_EQ(global.m, 0);
  EXPECT_EQ(global.cheat, 0);
}

TEST_F(StartTest, CurtainFadesAndLogoShrinks) {
  test::GameWorld g(dir());
  o_start* s = screen(g);
  EXPECT_EQ(s->image_xscale, 5);
  double scale = 5;
  for (int frame = 1; frame <= 25; ++frame) {
    g.host.frames(1);
    // Each frame covers a fifteenth of the distance left to 1: 5 becomes 4.7333, then 4.4844, and
    // so on.
    scale += (1 - scale) / 15;
    EXPECT_DOUBLE_EQ(s->image_xscale, scale) << frame;
    EXPECT_EQ(s->image_yscale, s->image_xscale);
    // The curtain is gone at frame 20, so the last five rounds check that its alpha stops at 0 and
    // does not go below. The tolerance leaves room for rounding in repeated steps of 0.05.
    EXPECT_NEAR(s->alpha, std::max(0.0, 1 - 0.05 * frame), 1e-9) << frame;
  }
  // Drawn: the logo, the loading line below it, and the curtain over everything at its alpha.
  const auto& calls = g.host.target().calls();
  // The three calls are counted back from the end, so the size has to be checked first: the
  // unsigned subtraction below would wrap around on a shorter list.
  ASSERT_GE(calls.size(), 3u);
  const auto& logo = calls[calls.size() - 3];
  ASSERT_EQ(logo.type, headless::RecordingTarget::Call::Type::kSprite);
  EXPECT_EQ(logo.sprite.sprite, s->sprite_index);
  EXPECT_EQ(logo.sprite.x, s->x);
  EXPECT_EQ(logo.sprite.y, s->y);
  EXPECT_EQ(logo.sprite.xscale, s->image_xscale);
  EXPECT_EQ(logo.sprite.yscale, s->image_yscale);
  const auto& text = calls[calls.size() - 2];
  ASSERT_EQ(text.type, headless::RecordingTarget::Call::Type::kText);
  EXPECT_EQ(text.text.text, "게임정보 불러오는중..");
  EXPECT_EQ(text.text.x, s->x);
  EXPECT_EQ(text.text.y, s->y + 200);
  EXPECT_EQ(text.text.align, HAlign::kCenter);
  EXPECT_EQ(text.text.font, g.world().canvas().font_id("font3"));
  const auto& curtain = calls.back();
  ASSERT_EQ(curtain.type, headless::RecordingTarget::Call::Type::kRect);
  EXPECT_EQ(curtain.rect.x2, 480);
  EXPECT_EQ(curtain.rect.y2, 850);
  // After 25 frames this alpha is 0, and the rectangle is still among the calls.
  EXPECT_EQ(curtain.rect.alpha, s->alpha);
  // The curtain's alpha must not stay set on the canvas, or later drawing would take it on.
  EXPECT_EQ(g.world().canvas().alpha(), 1);
}

TEST_F(StartTest, BackKeyEndsTheGameBeforeThePlayRoom) {
  test::GameWorld g(dir());
  g.host.frames(10);
  g.host.key_back();
  g.host.frames(1);
  EXPECT_TRUE(g.host.ended());
  EXPECT_EQ(g.world().room(), "start");
}

TEST_F(StartTest, ProgressIsRestoredFromTheMainFile) {
  const Global v = some_progress();
  // The file says check is 1, so the 0 expected further down can only come from the start having
  // rewritten it.
  write(kMainFile, save_text(v, exact_text(key_formula(v))) + "check=\"1\"\n");
  test::GameWorld g(dir());
  Global& global = g.global;
  // Compared before any frame has run: loading belongs to building the world, not to the loading
  // screen's frames.
  for (const SavedField& f : kSavedFields) EXPECT_EQ(global.*(f.member), v.*(f.member)) << f.key;
  EXPECT_EQ(value(kMainFile, "check"), 0);
  g.to_play();
  EXPECT_EQ(global.cheat, 0);
}

TEST_F(StartTest, IntegrityTestAtFrame60) {
  const Global v = some_progress();
  const std::string good = exact_text(key_formula(v));
  struct Case {
    const char* name;
    std::string main;
    std::string backup;
    double cheat;
  };
  Global edited = v;
  // Bread becomes 13 while the file keeps the key worked out for 12.
  edited.bread += 1;
  Global uncovered = v;  // values the key does not cover may change freely
  uncovered.s_3 += 1, uncovered.skin += 1, uncovered.time += 5, uncovered.ck += 100;
  Global spent = v;
  // Zero money in the main file is what sends the start to the backup.
  spent.m = 0;
  Global backup = v;
  backup.m = 999;
  const Case cases[] = {
      {"clean", save_text(v, good), "", 0},
      {"money edited", save_text(some_progress(), exact_text(key_formula(v) + 2718)), "", 1},
      {"level edited", save_text(edited, good), "", 1},
      {"uncovered values edited", save_text(uncovered, good), "", 0},
      {"no key", save_text(v, ""), "", 0},
      {"key of a flagged game", save_text(v, "-1"), "", 1},
      {"no-key value", save_text(v, exact_text(settings::kKeyNone)), "", 0},
      {"backup with its key", save_text(spent, exact_text(key_formula(spent))),
       save_text(backup, exact_text(key_formula(backup))), 0},
      // Over a zero-money main file the backup's key is the one tested.
      {"backup edited", save_text(spent, exact_text(key_formula(spent))), save_text(backup, exact_text(key_formula(v))),
       1},
  };
  for (const Case& c : cases) {
    fresh();
    write(kMainFile, c.main);
    // Without backup text no file is made, so those cases run with the backup missing, not empty.
    if (!c.backup.empty()) write(kBackupFile, c.backup);
    test::GameWorld g(dir());
    Global& global = g.global;
    // Pins the test to its frame: after 59 frames even an edited save is unflagged, and one frame
    // later the flag is up.
    g.host.frames(59);
    EXPECT_EQ(global.cheat, 0) << c.name;
    g.host.frames(1);
    EXPECT_EQ(global.cheat, c.cheat) << c.name;
    // Run on into the play room to show that the remaining loading frames neither raise the flag
    // nor clear it.
    g.to_play();
    EXPECT_EQ(global.cheat, c.cheat) << c.name;
  }
}

// A flagged game writes -1 as its key, so the flag comes back at every start.
TEST_F(StartTest, FlagSurvivesRestarts) {
  // The values stay as they are; it is the key, one too high, that no longer fits them.
  Global edited = some_progress();
  write(kMainFile, save_text(edited, exact_text(key_formula(edited) + 1)));
  {
    // The block ends the first game before the second starts from the same files.
    test::GameWorld g(dir());
    Global& global = g.global;
    g.to_play();
    ASSERT_EQ(global.cheat, 1);
    g.host.frames(2);
    EXPECT_EQ(value(kMainFile, "key"), -1);
  }
  test::GameWorld again(dir());
  Global& global = again.global;
  again.host.frames(60);
  EXPECT_EQ(global.cheat, 1);
}

TEST_F(StartTest, ZeroMoneyMainFileFallsBackToTheBackup) {
  Global main = some_progress();
  main.m = 0;
  main.url = 1;
  Global backup = some_progress();
  // These differ from the main file's values, so each check below shows which file a value came
  // from: s_3 is 8 here and 4 there.
  backup.m = 800.5, backup.bread = 13, backup.s_3 = 8, backup.s_4 = 3, backup.time = 34;
  write(kMainFile, save_text(main, exact_text(key_formula(main))));
  // The backup never holds "sound".
  std::string backup_text = save_text(backup, exact_text(key_formula(backup)));
  // Cuts the whole line with its newline: for sound="-1" that is 11 characters.
  backup_text.erase(backup_text.find("sound="),
                    backup_text.find('\n', backup_text.find("sound=")) + 1 - backup_text.find("sound="));
  write(kBackupFile, backup_text);
  test::GameWorld g(dir());
  Global& global = g.global;
  EXPECT_EQ(global.m, 800.5);
  EXPECT_EQ(global.bread, 13);
  EXPECT_EQ(global.time, 34);
  // Makes sure the next check means something: -1 is not what a fresh start would give.
  EXPECT_EQ(main.sound, -1);
  EXPECT_EQ(global.sound, -1);  // never written to the backup: the main file's switch stands
  // Keys the backup is not read for keep the main file's values.
  EXPECT_EQ(global.s_3, main.s_3);
  EXPECT_EQ(global.s_4, main.s_4);
  EXPECT_EQ(global.url, 1);
  EXPECT_EQ(global.pish, main.pish);
  EXPECT_EQ(global.bestpish, main.bestpish);
  EXPECT_EQ(global.besttouch, main.besttouch);
  EXPECT_EQ(global.back_h, main.back_h);
  g.to_play();
  EXPECT_EQ(global.cheat, 0);
}

// What one run saves, the next run loads exactly, fractions included.
TEST_F(StartTest, PlayedProgressComesBackAtTheNextStart) {
  Global before;
  {
    test::GameWorld g(dir());
    Global& global = g.global;
    g.to_play();
    global.bread = 20, global.breadmp = 5, global.breadalba = 3, global.s_0 = 1, global.s_2 = 2;
    global.m = 123456.78;
    for (int i = 0; i < 30; ++i) g.host.tap(240, 500);
    g.host.frames(600);
    // Levels reach the file through their own writers (the upgrade store, the special shop).
    Storage& s = g.host.storage();
    save_upgrade(s, global, "bread");
    save_upgrade(s, global, "mp");
    save_upgrade(s, global, "alba");
    save_cards(s, global);
    g.world().suspend();
    // Copied after the suspend, so that it holds whatever the taps, the frames and the suspend
    // itself left behind.
    before = global;
  }
  test::GameWorld g(dir());
  Global& global = g.global;
  g.to_play();
  EXPECT_EQ(global.cheat, 0);
  for (const char* name : {"m", "bread", "breadmp", "breadalba", "s_0", "s_2", "time", "ck"})
    for (const GlobalField& f : kGlobalFields)
      if (f.name == name) {
        // The second game has already been through its loading frames here, so those must not move
        // the time or the other values either.
        EXPECT_EQ(global.*(f.member), before.*(f.member)) << name;
      }
  // With a whole number of minutes the comparison above would say nothing about fractions.
  EXPECT_NE(global.time, std::floor(global.time));
}

// The exit dialog's quit stores whole minutes; the next start reads them and the key still holds.
TEST_F(StartTest, QuitSaveLoadsWithWholeMinutes) {
  {
    test::GameWorld g(dir());
    Global& global = g.global;
    g.to_play();
    // 7.9 tells cutting off from rounding: the next start must read 7, not 8.
    global.time = 7.9;
    global.m = 55.5;
    save_quit(g.host.storage(), global);
  }
  test::GameWorld g(dir());
  Global& global = g.global;
  EXPECT_EQ(global.time, 7);
  EXPECT_EQ(global.m, 55.5);
  EXPECT_EQ(value(kMainFile, "check"), 0);
  g.to_play();
  EXPECT_EQ(global.cheat, 0);
}

// The window reads these pictures while it opens: the first frame draws them all and no other,
// or it would wait for a picture read then, or read one it does not draw.
TEST_F(StartTest, TheFirstFrameDrawsExactlyThePicturesReadAhead) {
  test::GameWorld g(dir());
  g.host.frames(1);
  std::set<std::string> drawn;
  for (const auto& c : g.host.target().calls())
    if (c.type == headless::RecordingTarget::Call::Type::kSprite)
      drawn.insert(g.host.sprites().get(c.sprite.sprite)->name);
  const std::vector<std::string> listed = game_definition().first_pictures;
  EXPECT_EQ(drawn, std::set<std::string>(listed.begin(), listed.end()));
  // The sets above hide repeats; a name listed twice makes the list longer than the set of drawn
  // pictures.
  EXPECT_EQ(listed.size(), drawn.size()) << "a picture listed twice";
}

}  // namespace
}  // namespace bungeo
