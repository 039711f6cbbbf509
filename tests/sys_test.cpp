#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "play/o_player.h"
#include "play/o_sys.h"
#include "temp_folder.h"

namespace bungeo {
namespace {

constexpr double kFieldX = 240, kFieldY = 500;

// The whole game, already in the play room: the controller was created at the end of the last
// loading frame and no frame of its own has run yet.
class SysTest : public ::testing::Test {
 protected:
  SysTest() { g.to_play(); }
  o_sys& sys() { return *g.world().first<o_sys>(); }
  o_player* baker() { return g.world().first<o_player>(); }
  int count(KindId k) { return g.world().count(k); }
  double saved(const char* file, const char* key, double fallback = -12345) {
    Storage s(g.host.storage().dir());
    s.open(file);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  // The calls since the last look that start with `prefix`.
  std::vector<std::string> calls(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : g.host.calls().take())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // One tap in each of n seconds, each press in the frame of a per-second tick (ticks come before
  // presses), then the tick that counts the last of them.

 public:
  static void tap_each_second(test::GameWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
      w.host.tap(kFieldX, kFieldY);
      w.host.frames(58);
    }
    w.host.frames(1);
  }

 protected:
  test::GameWorld g;
  Global& global = g.global;
};

TEST_F(SysTest, CreationSetsTheRunAndArmsTheTimers) {
  o_sys& s = sys();
  EXPECT_EQ(s.breadmax, 54);
  EXPECT_EQ(s.review_msg, -1);
  EXPECT_EQ(s.alarm[o_sys::kBankbookAlarm], 3600);
  EXPECT_EQ(s.alarm[o_sys::kSecondAlarm], 1);
  EXPECT_EQ(s.alarm[o_sys::kTenSecondAlarm], 30);
  EXPECT_EQ(s.alarm[o_sys::kIdleAlarm], 18000);
  g.host.frames(1);
  EXPECT_EQ(s.alarm[o_sys::kSecondAlarm], 60);  // fired in the first frame and re-armed
  EXPECT_EQ(arraybreadev[55], ceiling());
  EXPECT_EQ(global.nEngine, 1);
  EXPECT_EQ(global.nBlurQuality, 1);
  const auto c = g.host.calls().take();
  EXPECT_NE(std::find(c.begin(), c.end(), "ads.load"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "music.play sound0"), c.end());
}

TEST(SysCreation, NoPreloadOfflineNoMusicWhenSwitchedOff) {
  const test::TempFolder folder("bungeo-sys-quiet");
  const std::filesystem::path& dir = folder.path;
  // Money above 0, or the backup (which never holds "sound") would switch the music back on.
  std::ofstream(dir / kMainFile) << "[sys]\nm=5\nsound=-1\n";
  {
    test::GameWorld g(dir.string());
    g.host.network().on = false;
    g.to_play();
    for (const auto& c : g.host.calls().take()) {
      EXPECT_NE(c, "ads.load");
      EXPECT_NE(c.rfind("music.play", 0), 0u) << c;
    }
  }
}

TEST_F(SysTest, AutoClickMakesTheFirstBreadInTheSeventhAwakeFrame) {
  global.breadalba = 10;
  const double m0 = global.m;
  const int breads0 = count(kind::o_p);
  for (int frame = 1; frame <= 6; ++frame) {
    g.host.frames(1);
    EXPECT_EQ(global.m, m0) << frame;
  }
  g.host.frames(1);
  EXPECT_EQ(global.m, m0 + 1);
  EXPECT_EQ(count(kind::o_p), breads0 + 1);
  if (baker()) {
    EXPECT_EQ(baker()->y, baker()->yy + 10);
  }
  // Back home two frames after the batch.
  g.host.frames(2);
  if (baker()) {
    EXPECT_EQ(baker()->y, baker()->yy);
  }
  // About ten a second from then on.
  const double m1 = global.m;
  g.host.frames(60);
  EXPECT_NEAR(global.m - m1, 10, 1);
}

TEST_F(SysTest, IncomeOfABreadCountsPromotionAndGiantBreads) {
  struct Case {
    double bread, breadmp;
    int giants;
    double income;
  };
  const Case cases[] = {{0, 0, 0, 1}, {3, 4, 0, 156}, {10, 20, 0, 10000}, {55, 31, 0, 3500000 * 2.55}, {2, 0, 2, 75}};
  for (const Case& c : cases) {
    global.bread = c.bread, global.breadmp = c.breadmp;
    g.world().each(kind::o_bread_s0, [](Entity& e) { e.destroy(); });
    for (int i = 0; i < c.giants; ++i) g.world().create(kind::o_bread_s0, 0, 0);
    EXPECT_DOUBLE_EQ(sys().bread_income(), c.income) << c.bread << " " << c.breadmp;
    const double m0 = global.m, ck0 = global.ck;
    g.host.tap(kFieldX, kFieldY);
    EXPECT_DOUBLE_EQ(global.m, m0 + c.income);
    EXPECT_EQ(global.ck, ck0 + 1);
  }
}

TEST_F(SysTest, LuckyDiceEarnsMoreOnOnePressInTen) {
  global.bread = 2;  // 25 a bread
  global.s_1 = 5;    // +50 %
  int lucky = 0;
  const int presses = 200;
  for (int i = 0; i < presses; ++i) {
    const double m0 = global.m;
    std::set<uint64_t> old_dice;
    g.world().each(kind::o_dice, [&](Entity& e) { old_dice.insert(e.id()); });
    g.host.press(kFieldX, kFieldY);
    g.host.frames(1);
    const double gained = global.m - m0;
    int new_dice = 0;
    g.world().each(kind::o_dice, [&](Entity& e) { new_dice += old_dice.count(e.id()) ? 0 : 1; });
    ASSERT_TRUE(gained == 25 || gained == 37.5) << gained;
    if (gained == 37.5) ++lucky;
    EXPECT_EQ(new_dice, gained == 37.5 ? 2 : 0);
    if (baker()) {
      EXPECT_EQ(baker()->dice, 0);
    }
    g.host.release();
    g.host.frames(1);
  }
  EXPECT_GT(lucky, presses / 20);
  EXPECT_LT(lucky, presses / 5);
}

TEST_F(SysTest, PressUnderTheOverlayEarnsNothingButStillCounts) {
  global.click = 1;
  sys().alarm[o_sys::kIdleAlarm] = 5;
  if (baker()) baker()->zz = 1;
  const double m0 = global.m, ck0 = global.ck;
  const int breads0 = count(kind::o_p);
  g.host.press(kFieldX, kFieldY);
  g.host.frames(1);
  EXPECT_EQ(global.m, m0);
  EXPECT_EQ(global.ck, ck0);
  EXPECT_EQ(count(kind::o_p), breads0);
  EXPECT_EQ(count(kind::o_e), 0);
  EXPECT_EQ(sys().alarm[o_sys::kIdleAlarm], 18000);
  EXPECT_EQ(sys().cclick_a, 1);
  if (baker()) {
    EXPECT_EQ(baker()->zz, 0);
    EXPECT_EQ(baker()->y, baker()->yy);  // no dip while held either
  }
  g.host.frames(1);
  if (baker()) {
    EXPECT_EQ(baker()->y, baker()->yy);
  }
}

TEST_F(SysTest, PressDipsTheBakerUntilRelease) {
  ASSERT_NE(baker(), nullptr);
  g.host.press(kFieldX, kFieldY);
  g.host.frames(1);
  EXPECT_EQ(count(kind::o_e), 1);
  g.host.frames(2);
  EXPECT_EQ(baker()->y, baker()->yy + 10);
  g.host.release();
  g.host.frames(1);
  EXPECT_EQ(baker()->y, baker()->yy);
}

TEST_F(SysTest, BlessingCounterMakesGiantBreadsAlsoFromTheRainbow) {
  global.s_0 = 1;
  global.s_4 = 3;
  global.bread = 0;
  sys().fish_s0 = 100;
  g.host.tap(kFieldX, kFieldY);  // 101: past 100
  EXPECT_EQ(sys().fish_s0, 0);
  EXPECT_EQ(count(kind::o_bread_s0), 1);
  // While a giant lives presses do not feed the counter, but the rainbow does: +3 every 5 s.
  const int giants = 1;
  sys().fish_s0 = 98;
  g.host.tap(kFieldX, kFieldY);
  EXPECT_EQ(sys().fish_s0, 98);
  g.host.frames(300);
  EXPECT_EQ(sys().fish_s0, 101);
  const double m0 = global.m;
  g.host.tap(kFieldX, kFieldY);  // the count test is not limited to the case without a giant
  EXPECT_EQ(sys().fish_s0, 0);
  EXPECT_EQ(count(kind::o_bread_s0), 2 * giants);
  EXPECT_EQ(global.m, m0 + 1 + giants);  // income of the press before the second giant came
  const double m1 = global.m;
  g.host.tap(kFieldX, kFieldY);
  EXPECT_EQ(global.m, m1 + 1 + 2 * giants);  // three times with two giants
}

TEST_F(SysTest, RainbowNeedsTheBlessing) {
  global.s_0 = 0;
  global.s_4 = 3;
  g.host.frames(600);
  EXPECT_EQ(sys().fish_s0, 0);
  EXPECT_EQ(sys().a4, 0);
}

TEST_F(SysTest, IdleAfterFiveMinutesStopsAutoClickAndPlayTimeButNotInterest) {
  global.s_2 = 3;
  // The idle cut-off runs from creation.
  g.host.frames(17999);
  ASSERT_NE(baker(), nullptr);
  EXPECT_EQ(baker()->zz, 0);
  g.host.frames(1);
  EXPECT_EQ(baker()->zz, 1);
  global.breadalba = 10;
  const double time0 = global.time, alba0 = sys().alba;
  global.m = 1000;
  g.host.frames(3600);
  EXPECT_EQ(global.time, time0);
  EXPECT_EQ(sys().alba, alba0);
  EXPECT_DOUBLE_EQ(global.m, 1030);  // one interest payment, no breads
  // A press wakes the baker; play time grows again.
  g.host.tap(kFieldX, kFieldY);
  EXPECT_EQ(baker()->zz, 0);
  g.host.frames(60);
  EXPECT_GT(global.time, time0);
}

TEST_F(SysTest, InterestIsPaidEverySixtyTicksAndCappedByTheStep) {
  global.s_2 = 2;
  global.m = 500;
  // The next payment is due when s2_e reaches 60.
  sys().s2_e = 58;
  g.host.frames(60);
  EXPECT_EQ(global.m, 500);
  g.host.frames(60);
  EXPECT_DOUBLE_EQ(global.m, 510);
  EXPECT_EQ(sys().s2_e, 0);
  global.m = ceiling() * 0.99;
  sys().s2_e = 59;
  g.host.frames(60);
  EXPECT_EQ(global.m, ceiling());
}

TEST_F(SysTest, ShiftDoublesMoneyUpToTheCeiling) {
  const std::pair<double, double> cases[] = {{0, 0}, {5, 10}, {12.5, 25}, {ceiling() * 0.75, ceiling()}};
  for (auto [before, after] : cases) {
    global.m = before;
    g.host.key_shift();
    g.host.frames(1);
    EXPECT_EQ(global.m, after) << before;
  }
}

TEST_F(SysTest, PerSecondTickSavesMoneyWithItsKey) {
  global.m = 77.77;
  global.bread = 3;
  g.host.frames(60);
  EXPECT_EQ(saved(kMainFile, "m"), 77.77);
  EXPECT_EQ(saved(kMainFile, "key"), key_formula(global));
  global.cheat = 1;
  g.host.frames(60);
  EXPECT_EQ(saved(kMainFile, "key"), -1);
}

TEST_F(SysTest, TenSecondTickWritesTheBackupAndGivesBait) {
  global.m = 10, global.s_3 = 1, global.ck = 42, global.time = 1.25;
  g.host.frames(30);  // the first tick comes 30 frames after creation
  EXPECT_EQ(global.bait, 1);
  EXPECT_EQ(saved(kBackupFile, "m"), 10);
  EXPECT_EQ(saved(kBackupFile, "s3"), 1);
  EXPECT_EQ(saved(kBackupFile, "key"), key_formula(global));
  EXPECT_EQ(saved(kMainFile, "ck"), 42);
  EXPECT_EQ(count(kind::o_takbae), 1);
  g.host.frames(600);
  EXPECT_EQ(global.bait, 2);
  EXPECT_EQ(count(kind::o_takbae), 1);  // never two boxes
}

TEST_F(SysTest, CustomersComeOneASecondUpToFive) {
  for (int s = 0; s < 20; ++s) {
    g.host.frames(60);
    EXPECT_LE(count(kind::o_human), 5);
  }
  g.world().each(kind::o_human, [](Entity& e) {
    EXPECT_TRUE(e.xstart == -207 || e.xstart == 687) << e.xstart;
    EXPECT_EQ(e.ystart, 750);
  });
}

TEST_F(SysTest, ReviewIsAskedOnceAboveBread26) {
  global.bread = 26;
  g.host.frames(60);
  EXPECT_TRUE(calls("dialog.question").empty());
  global.bread = 27;
  g.host.frames(60);
  const auto asked = calls("dialog.question");
  ASSERT_EQ(asked.size(), 1u);
  const int id = static_cast<int>(sys().review_msg);
  EXPECT_EQ(asked[0], "dialog.question " + std::to_string(id) + " 리뷰를 남겨주시면 개발자에게 큰힘이 됩니다! ㅠㅠ");
  EXPECT_EQ(global.url, 1);
  EXPECT_EQ(saved(kMainFile, "url"), 1);  // stored before any answer
  g.host.frames(600);
  EXPECT_TRUE(calls("dialog.question").empty());
  // A yes thanks the player and opens the store page.
  g.host.dialogs().answer(true, "");
  g.host.frames(1);
  const auto after = g.host.calls().take();
  EXPECT_NE(std::find(after.begin(), after.end(), "link market://details?id=" + std::string(settings::kStorePackage)),
            after.end());
  bool thanked = false;
  for (const auto& c : after) thanked |= c.rfind("dialog.message", 0) == 0 && c.ends_with(" 정말 감사합니다!");
  EXPECT_TRUE(thanked);
}

TEST_F(SysTest, ReviewAnsweredNoOpensNothing) {
  global.bread = 40;
  g.host.frames(60);
  ASSERT_EQ(calls("dialog.question").size(), 1u);
  g.host.dialogs().answer(false, "");
  g.host.frames(1);
  for (const auto& c : g.host.calls().take()) {
    EXPECT_NE(c.rfind("link", 0), 0u) << c;
    EXPECT_NE(c.rfind("dialog.message", 0), 0u) << c;
  }
}

TEST_F(SysTest, AutoClickerCheckAfter601SecondsInARow) {
  // Presses under a menu count as well (and throw no breads, which keeps this run short).
  global.click = 1;
  g.host.calls().take();
  tap_each_second(g, 600);
  EXPECT_EQ(sys().cclick, 600);
  EXPECT_TRUE(calls("dialog.text").empty());
  tap_each_second(g, 1);
  const auto texts = calls("dialog.text");
  ASSERT_EQ(texts.size(), 1u);
  const o_sys& s = sys();
  EXPECT_GE(s.check_number, 1000);
  EXPECT_LE(s.check_number, 9999);
  EXPECT_EQ(s.check_number, std::floor(s.check_number));
  EXPECT_EQ(texts[0],
            "dialog.text " + exact_text(s.check_msg) + " '" + exact_text(s.check_number) + "'를 입력해주세요!");
  EXPECT_EQ(s.cclick_a, 0);
}

TEST_F(SysTest, ASecondWithoutAPressResetsTheCount) {
  tap_each_second(g, 3);
  EXPECT_EQ(sys().cclick, 3);
  sys().cclick = 600;  // as after 600 seconds of pressing
  g.host.frames(60);   // one second without a press
  EXPECT_EQ(sys().cclick, 0);
  tap_each_second(g, 1);
  EXPECT_EQ(sys().cclick, 1);
  EXPECT_TRUE(calls("dialog.text").empty());
}

// The check as it stands after 600 seconds of pressing, and the press of the 601st.
void open_number_dialog(test::GameWorld& w) {
  w.world().first<o_sys>()->cclick = 600;
  w.world().first<o_sys>()->cclick_a = 1;
  SysTest::tap_each_second(w, 1);
}

TEST_F(SysTest, AutoClickerRightAnswerPlaysOn) {
  open_number_dialog(g);
  const double r = sys().check_number;
  ASSERT_NE(sys().check_msg, -1);
  // While the number waits, no second dialog opens.
  tap_each_second(g, 3);
  EXPECT_EQ(g.host.dialogs().open_count(), 1u);
  g.host.dialogs().answer(true, exact_text(r));
  g.host.frames(1);
  EXPECT_FALSE(g.host.ended());
  EXPECT_EQ(sys().cclick, 0);
  EXPECT_EQ(sys().check_msg, -1);
  g.host.frames(600);
  EXPECT_FALSE(g.host.ended());
}

TEST_F(SysTest, AutoClickerWrongAnswerSavesAndEndsTheGame) {
  const std::vector<std::pair<bool, std::string>> answers = {{true, "1"}, {true, ""}, {false, ""}, {true, " x"}};
  for (const auto& [ok, text] : answers) {
    test::GameWorld w;
    Global& record = w.global;
    w.to_play();
    open_number_dialog(w);
    auto& s = *w.world().first<o_sys>();
    ASSERT_NE(s.check_msg, -1);
    const std::string typed = text == "1" ? exact_text(s.check_number + 1) : text;
    w.host.tap(kFieldX, kFieldY);  // progress since the last ticks
    w.host.dialogs().answer(ok, typed);
    w.host.frames(1);
    EXPECT_TRUE(w.host.ended()) << typed;
    Storage st(w.host.storage().dir());
    st.open(kMainFile);
    EXPECT_EQ(st.read_real(kSaveSection, "m", -1), record.m);
    EXPECT_EQ(st.read_real(kSaveSection, "ck", -1), record.ck);
    EXPECT_EQ(st.read_real(kSaveSection, "time", -1), record.time);
    EXPECT_EQ(st.read_real(kSaveSection, "key", -1), key_formula(record));
    st.close();
    st.open(kBackupFile);
    EXPECT_EQ(st.read_real(kSaveSection, "ck", -1), record.ck);
    st.close();
  }
}

TEST_F(SysTest, SuspendSavesWhatTheTicksHaveNotYet) {
  g.host.frames(40);  // past the first 10-second tick
  for (int i = 0; i < 3; ++i) g.host.tap(kFieldX, kFieldY);
  global.m += 0.25;
  // Without the suspend save the main file still holds the touches of the last 10-second tick.
  EXPECT_EQ(saved(kMainFile, "ck"), 0);
  g.world().suspend();
  EXPECT_EQ(saved(kMainFile, "ck"), 3);
  EXPECT_EQ(saved(kMainFile, "m"), global.m);
  EXPECT_EQ(saved(kMainFile, "time"), global.time);
  EXPECT_EQ(saved(kMainFile, "key"), key_formula(global));
  EXPECT_EQ(saved(kBackupFile, "ck"), 3);
  EXPECT_EQ(saved(kBackupFile, "m"), global.m);
}

TEST_F(SysTest, BackKeyOpensOneExitDialogWhileNoMenuIsUp) {
  global.click = 1;
  g.host.key_back();
  g.host.frames(1);
  EXPECT_EQ(count(kind::o_end), 0);
  global.click = 0;
  g.host.key_back();
  g.host.frames(1);
  EXPECT_EQ(count(kind::o_end), 1);
  g.host.key_back();
  g.host.frames(1);
  EXPECT_EQ(count(kind::o_end), 1);
}

TEST_F(SysTest, NoMoneySaveWhileTheExitDialogLives) {
  g.host.frames(60);
  const double m_saved = saved(kMainFile, "m");
  g.host.key_back();
  g.host.frames(1);
  ASSERT_EQ(count(kind::o_end), 1);
  global.m = m_saved + 500;
  g.host.frames(120);
  EXPECT_EQ(saved(kMainFile, "m"), m_saved);
}

TEST_F(SysTest, BankbookComesAMinuteAfterThePlayRoomStarts) {
  global.breadch = 1;
  g.host.frames(3599);
  EXPECT_EQ(count(kind::o_breadshop), 0);
  g.host.frames(1);
  EXPECT_EQ(count(kind::o_breadshop), 1);
}

TEST_F(SysTest, DeliveryBoxComesAtTheFirstTenSecondTickWithTheCardAndOneAtATime) {
  global.s_3 = 1;
  g.host.frames(29);
  EXPECT_EQ(count(kind::o_takbae), 0);
  g.host.frames(1);
  ASSERT_EQ(count(kind::o_takbae), 1);
  EXPECT_EQ(g.world().first(kind::o_takbae)->x, 147);
  // Uncollected, it stays the only one through the next ticks.
  g.host.frames(1200);
  EXPECT_EQ(count(kind::o_takbae), 1);
}

TEST_F(SysTest, NoDeliveryWithoutTheCard) {
  g.host.frames(1230);
  EXPECT_EQ(count(kind::o_takbae), 0);
}

}  // namespace
}  // namespace bungeo

namespace bungeo {
namespace {

// A save past bread 26 that was never asked gets the question one frame into the play room, and
// only once: the flag went to the file with the question.
TEST(SysReview, AskedAtTheFirstTickAfterLoadingAndNeverAgain) {
  const test::TempFolder folder("bungeo-sys-review");
  const std::filesystem::path& dir = folder.path;
  std::ofstream(dir / kMainFile) << "[sys]\nm=5\nbread=30\nurl=0\n";
  auto questions = [](test::GameWorld& g) {
    int n = 0;
    for (const auto& c : g.host.calls().take()) n += c.rfind("dialog.question", 0) == 0 ? 1 : 0;
    return n;
  };
  {
    test::GameWorld g(dir.string());
    g.to_play();
    EXPECT_EQ(questions(g), 0);
    g.host.frames(1);
    EXPECT_EQ(questions(g), 1);
  }
  {
    test::GameWorld g(dir.string());
    Global& global = g.global;
    g.to_play();
    g.host.frames(120);
    EXPECT_EQ(global.url, 1);
    EXPECT_EQ(questions(g), 0);
  }
}

}  // namespace
}  // namespace bungeo
