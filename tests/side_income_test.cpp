// The side incomes collected by a tap: the chain-store bankbook with its payout popup, and the
// delivery box with its payout label, in the whole game on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "minigames/o_breadshop.h"
#include "minigames/o_takbae.h"
#include "play/o_sys.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

// Where a press lands on a bankbook at home (its left edge is the screen's).
constexpr double kBookX = 50, kBookY = 352;

struct Side {
  GameWorld g;
  Global& global = g.global;
  Side() { g.to_play(); }
  World& w() { return g.world(); }
  o_sys& sys() { return *w().first<o_sys>(); }
  o_breadshop* book() { return w().first<o_breadshop>(); }
  o_takbae* box() { return w().first<o_takbae>(); }
  // Runs until the first bankbook has come (a minute into the play room) and settled at home.
  void await_bankbook() {
    g.host.frames(3600);
    ASSERT_NE(book(), nullptr);
    g.host.frames(30);
  }
  void open_menu() {
    o_menu* m = w().first<o_menu>();
    ASSERT_NE(m, nullptr);
    g.host.tap(m->x, m->y);
    g.host.frames(10);
    ASSERT_EQ(w().count(kind::o_blur), 1);
  }
};

TEST(Bankbook, ComesAtOneMinuteEasesInAndPaysThirtyBreadsAStore) {
  Side t;
  Global& global = t.global;
  global.breadch = 1;  // bread 0: one bread is 1 unit
  t.g.host.frames(3599);
  EXPECT_EQ(t.book(), nullptr);
  t.g.host.frames(1);
  ASSERT_NE(t.book(), nullptr);
  EXPECT_EQ(t.book()->xx, 0);
  EXPECT_EQ(t.book()->y, 352);
  // Created in the alarm phase, it moved once in the step of that frame.
  EXPECT_DOUBLE_EQ(t.book()->x, -150);
  t.g.host.frames(4);
  EXPECT_NEAR(t.book()->x, -200 * std::pow(0.75, 5), 1e-9);  // about 47 short after 5 steps
  t.g.host.frames(15);
  EXPECT_GT(t.book()->x, -1);
  t.g.host.frames(600);  // it waits as long as it takes
  ASSERT_NE(t.book(), nullptr);
  EXPECT_EQ(t.w().count(kind::o_breadshop), 1);

  const double m0 = global.m;
  t.g.host.tap(kBookX, kBookY);
  // No menu: the same press is also a tap on the field and earns one bread.
  EXPECT_DOUBLE_EQ(global.m, m0 + 30 + 1);
  EXPECT_EQ(t.book()->click, 1);
  EXPECT_EQ(t.book()->des, 1);
}

TEST(Bankbook, SlidesOutInSevenFramesThenAnnouncesAndRearms) {
  Side t;
  Global& global = t.global;
  global.breadch = 1;
  t.await_bankbook();
  t.g.host.press(kBookX, kBookY);
  t.g.host.frames(1);  // the press: it starts sliding out in the step of this frame
  t.g.host.release();
  int frames = 1;
  while (t.book()) {
    EXPECT_EQ(t.w().count(kind::o_breadshop_p), 0);
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 7);
  ASSERT_EQ(t.w().count(kind::o_breadshop_p), 1);
  EXPECT_EQ(t.w().first(kind::o_breadshop_p)->x, 240);
  EXPECT_EQ(t.w().first(kind::o_breadshop_p)->y, 400);
  // The next one a minute after this one went.
  EXPECT_EQ(t.sys().alarm[o_sys::kBankbookAlarm], 3600);
  t.g.host.frames(3599);
  EXPECT_EQ(t.book(), nullptr);
  t.g.host.frames(1);
  EXPECT_NE(t.book(), nullptr);
}

TEST(Bankbook, PaysFromTheLevelsAtThePress) {
  Side t;
  Global& global = t.global;
  global.breadch = 1;
  t.await_bankbook();
  global.breadch = 3;  // bought while it waited
  global.bread = 2;    // 25 a bread
  t.open_menu();       // and no tap income while the menu is up
  const double m0 = global.m;
  t.g.host.tap(kBookX, kBookY);
  EXPECT_DOUBLE_EQ(global.m, m0 + 25 * 3 * 30);
}

TEST(Bankbook, CollectedWhileAMenuIsOpenTheMenuStays) {
  Side t;
  Global& global = t.global;
  global.breadch = 1;
  t.await_bankbook();
  t.open_menu();
  const double m0 = global.m, ck0 = global.ck;
  t.g.host.tap(kBookX, kBookY);
  EXPECT_DOUBLE_EQ(global.m, m0 + 30);
  EXPECT_EQ(global.ck, ck0) << "no touch counted: the press earned no tap income";
  EXPECT_EQ(t.w().first<o_blur>()->des, 0);
}

TEST(Bankbook, APressWhileItSlidesOutPaysOnce) {
  Side t;
  Global& global = t.global;
  global.breadch = 2;
  t.await_bankbook();
  t.open_menu();
  const double m0 = global.m;
  t.g.host.tap(kBookX, kBookY);
  ASSERT_NE(t.book(), nullptr);
  ASSERT_TRUE(t.book()->contains_point(20, kBookY));  // still over its sprite as it slides out
  t.g.host.tap(20, kBookY);
  EXPECT_DOUBLE_EQ(global.m, m0 + 60);
  t.g.host.frames(10);
  EXPECT_EQ(t.book(), nullptr);
  EXPECT_EQ(t.w().count(kind::o_breadshop_p), 1);
  EXPECT_DOUBLE_EQ(global.m, m0 + 60);
}

TEST(Bankbook, WithoutChainStoresNoneIsSeenAndTheControllerTriesEveryMinute) {
  Side t;
  Global& global = t.global;
  for (int minute = 1; minute <= 2; ++minute) {
    t.g.host.frames(3600);
    EXPECT_EQ(t.book(), nullptr) << minute;
    EXPECT_EQ(t.w().count(kind::o_breadshop_p), 0) << minute;
    EXPECT_EQ(t.sys().alarm[o_sys::kBankbookAlarm], 3600) << minute;
  }
  global.breadch = 1;
  t.g.host.frames(3600);
  EXPECT_NE(t.book(), nullptr);
}

// The box bobs 30 units up and 30 down, 30 frames each way, for as long as it waits.
TEST(Delivery, TheBoxBobsBetweenItsStartAndThirtyAbove) {
  Side t;
  Global& global = t.global;
  global.s_3 = 1;
  t.g.host.frames(30);
  ASSERT_NE(t.box(), nullptr);
  EXPECT_EQ(t.box()->x, 147);
  EXPECT_EQ(t.box()->yy, 163);
  double top = 1e9, bottom = -1e9;
  for (int i = 0; i < 240; ++i) {
    t.g.host.frames(1);
    top = std::min(top, t.box()->y);
    bottom = std::max(bottom, t.box()->y);
    // Back at its start every 60 frames, at the top 30 frames later.
    if ((i + 1) % 60 == 59) {
      EXPECT_NEAR(t.box()->y, 163, 1e-9) << i;
    }
  }
  EXPECT_NEAR(top, 133, 1e-9);
  EXPECT_NEAR(bottom, 163, 1e-9);
}

TEST(Delivery, APressWithAMenuOpenCollectsItAloneAndTheLabelFlies) {
  Side t;
  Global& global = t.global;
  global.s_3 = 2;
  global.bread = 1;  // 5 a bread
  // The menu is up when the first box comes (the press opening it would have collected it).
  t.g.host.frames(15);
  t.open_menu();
  t.g.host.frames(3);
  ASSERT_NE(t.box(), nullptr);
  const double m0 = global.m, ck0 = global.ck;
  t.g.host.tap(240, 300);  // anywhere: here the field, which also closes the menu
  EXPECT_DOUBLE_EQ(global.m, m0 + 5 * 2 * 5);
  EXPECT_EQ(global.ck, ck0);
  EXPECT_EQ(t.box(), nullptr);
  Entity* label = t.w().first(kind::object46);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 336);
  // It rises toward 455 for a second, then flies off to the right and is gone.
  t.g.host.frames(57);
  EXPECT_NEAR(label->y, 455, 0.3);
  EXPECT_EQ(label->x, 336);
  t.g.host.frames(2);
  EXPECT_GT(label->x, 336);
  t.g.host.frames(10);
  EXPECT_EQ(t.w().count(kind::object46), 0);
}

TEST(Delivery, APressWithoutAMenuIsAlsoATap) {
  Side t;
  Global& global = t.global;
  global.s_3 = 1;
  t.g.host.frames(30);
  ASSERT_NE(t.box(), nullptr);
  const double m0 = global.m;
  t.g.host.tap(240, 300);
  EXPECT_DOUBLE_EQ(global.m, m0 + 5 + 1);
  // The next box comes at the next 10-second tick, not before.
  t.g.host.frames(590);
  EXPECT_EQ(t.box(), nullptr);
  t.g.host.frames(10);
  EXPECT_NE(t.box(), nullptr);
}

}  // namespace
}  // namespace bungeo::test
