// The menu frame: the menu button, the overlay, the category buttons, the badges and the shared
// button behaviours, driven through the headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "menu/o_sh_bread.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

// Drives the menu button, the overlay and the category buttons of a headless game with taps,
// presses and the back key, then reads the entities, the drawn sprites and the host's call log.
// Menu brings a game into play and lets the menu button finish growing; open() then taps it and
// waits for the categories to come to rest. Tests about movement step a few frames at a time,
// because positions and scales change with each frame. The last test needs no game and asks
// menu_badge about a bare Global.
struct Menu {
  GameWorld g;
  // Refers to the Global inside g, so g has to stay declared above it: members are initialised in
  // declaration order.
  Global& global = g.global;
  Menu() {
    g.to_play();
    g.host.frames(20);  // the menu button has grown in
  }
  World& w() { return g.world(); }
  // Aims at the entity's position at the moment of the call, so a sliding button is hit where it
  // is now, not where it will rest.
  void tap(const Entity& e) { g.host.tap(e.x, e.y); }
  // A failed ASSERT_NE returns from this helper only; the calling test carries on.
  void open() {
    ASSERT_NE(w().first<o_menu>(), nullptr);
    tap(*w().first<o_menu>());
    g.host.frames(30);  // the category buttons have settled
  }
  // Looks a category up by its image_index, 0 to 3 from the top row down, and returns nullptr when
  // no button shows that frame.
  o_mn_bread* category(int frame) {
    o_mn_bread* found = nullptr;
    w().each<o_mn_bread>([&](o_mn_bread& b) {
      if (b.image_index == frame) found = &b;
    });
    return found;
  }
  int sprites_drawn(const std::string& name) {
    const int id = w().sprite(name);
    int n = 0;
    for (const auto& c : g.host.target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kSprite && c.sprite.sprite == id) ++n;
    return n;
  }
};

// A point of the field away from every control.
constexpr double kFieldX = 240, kFieldY = 300;

TEST(UiMenu, TheMenuButtonOpensTheOverlayWithFourCategories) {
  Menu t;
  Global& global = t.global;
  // Drops what the start-up logged, so an ads.load found further down comes from opening the menu.
  t.g.host.calls().take();
  t.open();
  ASSERT_EQ(t.w().count(kind::o_blur), 1);
  EXPECT_EQ(global.click, 1);
  ASSERT_EQ(t.w().count(kind::o_mn_bread), 4);
  const double rows[] = {128, 288, 448, 608};
  for (int i = 0; i < 4; ++i) {
    o_mn_bread* b = t.category(i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_DOUBLE_EQ(b->y, rows[i]);
    // The button eases towards xx, so x is compared with a tolerance while the target itself is
    // compared exactly.
    EXPECT_NEAR(b->x, 368, 0.1);
    EXPECT_DOUBLE_EQ(b->xx, 368);
  }
  // The menu button has shrunk away; the interstitial was preloaded.
  EXPECT_EQ(t.w().count(kind::o_menu), 0);
  const auto calls = t.g.host.calls().take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ads.load"), calls.end());
  EXPECT_NEAR(t.w().first<o_blur>()->image_alpha, 1, 1e-9);
}

// Each pass changes one condition only, which shows that being offline or having an interstitial
// ready is enough by itself to hold the preload back.
TEST(UiMenu, NoPreloadOfflineOrWhenAnInterstitialIsReady) {
  for (int c = 0; c < 2; ++c) {
    Menu t;
    if (c == 0) {
      t.g.host.network().on = false;
    } else {
      t.g.host.ads().ready = true;
    }
    t.g.host.calls().take();
    t.open();
    EXPECT_EQ(t.w().count(kind::o_blur), 1) << c;
    const auto calls = t.g.host.calls().take();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "ads.load"), calls.end()) << c;
  }
}

TEST(UiMenu, AReleaseOffTheMenuButtonOnlyRestoresItsSize) {
  Menu t;
  o_menu* m = t.w().first<o_menu>();
  t.g.host.press(m->x, m->y);
  t.g.host.frames(5);
  EXPECT_LT(m->image_xscale, 1);
  // a is 1 while the button is held. The release elsewhere clears it and puts the scale straight
  // back to 1 within one frame, without easing.
  EXPECT_EQ(m->a, 1);
  t.g.host.move(kFieldX, kFieldY);
  t.g.host.release();
  t.g.host.frames(1);
  EXPECT_EQ(t.w().count(kind::o_blur), 0);
  EXPECT_EQ(m->a, 0);
  EXPECT_EQ(m->image_xscale, 1);
  EXPECT_EQ(m->image_yscale, 1);
}

// The constructor has already let the button grow, so the scale is put back to 0 to count from a
// known start. Fifteen steps leave it between 0.96 and 1; the sixteenth sets exactly 1.
TEST(UiMenu, PushButtonGrowsInAndSnapsOnItsSixteenthStep) {
  Menu t;
  o_menu* m = t.w().first<o_menu>();
  m->image_xscale = m->image_yscale = 0;
  for (int step = 1; step <= 15; ++step) {
    t.g.host.frames(1);
    EXPECT_LT(m->image_xscale, 1) << step;
  }
  EXPECT_GE(m->image_xscale, 0.96);
  t.g.host.frames(1);
  EXPECT_EQ(m->image_xscale, 1);
  EXPECT_EQ(m->image_yscale, 1);
}

// global.click is what changes between the two field taps: it is 1 when the first one lands, which
// only closes the menu, and 0 by the second, which earns although the overlay is still fading.
TEST(UiMenu, APressOffTheGroupClosesTheMenuAndTheFieldEarnsFromTheFirstFadeFrame) {
  Menu t;
  Global& global = t.global;
  t.open();
  // While the overlay is up a field press earns nothing.
  global.m = 0;
  t.g.host.tap(kFieldX, kFieldY);
  EXPECT_EQ(global.m, 0);
  // That press closed the menu: the overlay fades, the categories follow it out.
  o_blur* blur = t.w().first<o_blur>();
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->des, 1);
  EXPECT_EQ(global.click, 0);
  t.w().each<o_mn_bread>([](o_mn_bread& b) { EXPECT_EQ(b.des, 1); });
  t.g.host.tap(kFieldX, kFieldY);
  EXPECT_GT(global.m, 0) << "a press during the fade-out earns";
  EXPECT_EQ(t.w().count(kind::o_menu), 0) << "the menu button is not back yet";
  t.g.host.frames(12);
  EXPECT_EQ(t.w().count(kind::o_blur), 0);
  EXPECT_EQ(t.w().count(kind::o_mn_bread), 0);
  ASSERT_EQ(t.w().count(kind::o_menu), 1);
  EXPECT_EQ(t.w().first<o_menu>()->x, kMenuX);
  EXPECT_EQ(t.w().first<o_menu>()->y, kMenuY);
}

TEST(UiMenu, TheBackKeyClosesTheMenuWithoutTheExitDialog) {
  Menu t;
  t.open();
  t.g.host.key_back();
  t.g.host.frames(1);
  ASSERT_EQ(t.w().count(kind::o_blur), 1);
  EXPECT_EQ(t.w().first<o_blur>()->des, 1);
  EXPECT_EQ(t.w().count(kind::o_end), 0);
  t.g.host.frames(20);
  EXPECT_EQ(t.w().count(kind::o_blur), 0);
  EXPECT_EQ(t.w().count(kind::o_end), 0);
  // With no menu up the same key opens it.
  t.g.host.key_back();
  t.g.host.frames(1);
  EXPECT_EQ(t.w().count(kind::o_end), 1);
}

// Skips open(), whose 30 frames would let the slide finish: the store button has to be caught
// beyond x 450, on its way to 368.
TEST(UiMenu, ACategoryChosenWhileEasingInLeavesFromWhereItIs) {
  Menu t;
  t.tap(*t.w().first<o_menu>());
  o_mn_bread* store = t.category(0);
  ASSERT_NE(store, nullptr);
  // Two frames into the slide it is still far from home; choose it there.
  const double from = store->x;
  ASSERT_GT(from, 450);
  t.g.host.tap(from, store->y);
  EXPECT_EQ(store->click, 1);
  t.w().each<o_mn_bread>([](o_mn_bread& b) { EXPECT_EQ(b.des, 1); });
  // Nothing opens before the chosen button is past 668.
  while (t.w().count(kind::o_mn_bread) > 0) {
    // Checked on every frame in which a category is still present, so a list that came up beside
    // the leaving buttons would fail here.
    EXPECT_EQ(t.w().count(kind::o_sh_bread), 0);
    t.g.host.frames(1);
  }
  EXPECT_EQ(t.w().count(kind::o_sh_bread), 4);
  EXPECT_EQ(t.w().count(kind::o_blur), 1);
  EXPECT_EQ(t.w().first<o_blur>()->des, 0) << "the overlay stays up";
}

// Frames 1 to 3 each lead to a kind of their own, and the overlay stays up once the categories
// have left. Frame 0, the store, is covered by the test above.
TEST(UiMenu, CategoriesNotBuiltYetOpenNothingAndKeepTheOverlay) {
  for (int frame : {1, 2, 3}) {
    Menu t;
    t.open();
    const KindId opens[] = {kind::o_shop, kind::o_bk_bread, kind::o_st_bread};
    // The table starts at frame 1, hence the shift: frame 3 reads opens[2], which is o_st_bread.
    const KindId k = opens[frame - 1];
    o_mn_bread* b = t.category(frame);
    ASSERT_NE(b, nullptr);
    t.tap(*b);
    t.g.host.frames(20);
    EXPECT_EQ(t.w().count(kind::o_mn_bread), 0) << frame;
    EXPECT_EQ(t.w().count(kind::o_blur), 1) << frame;
    EXPECT_GT(t.w().count(k), 0) << frame;
  }
}

TEST(UiMenu, OptionButtonShrinksWhileHeldAndComesBackOnReleaseAnywhere) {
  Menu t;
  t.open();
  o_mn_bread* b = t.category(3);
  t.g.host.press(b->x, b->y);
  t.g.host.frames(1);
  // The first held frame covers a third of the way from 1 to 0.9, about 0.9667. At that rate 30
  // more frames leave far less than the 1e-4 allowed below.
  EXPECT_NEAR(b->image_xscale, 1 - 0.1 / 3, 1e-12);
  t.g.host.frames(30);
  EXPECT_NEAR(b->image_xscale, 0.9, 1e-4);
  EXPECT_EQ(b->image_yscale, b->image_xscale);
  t.g.host.move(kFieldX, kFieldY);
  t.g.host.release();
  t.g.host.frames(1);
  EXPECT_EQ(b->image_xscale, 1);
  EXPECT_EQ(b->click, 0) << "released elsewhere: not chosen";
}

struct BadgeCase {
  const char* what;
  double m;
  // The badges expected: menu on the menu button, store and shop on two of the categories. In the
  // table menu is true exactly when store or shop is.
  bool menu, store, shop;
};

// Levels at which every upgrade and card costs more than the first skin (100000).
void dear_levels(Global& global) {
  global.bread = 6;
  global.breadmp = 10;
  global.breadalba = 5;
  global.breadch = 5;
  global.s_0 = global.s_1 = global.s_2 = global.s_3 = global.s_4 = 0;
  global.skin = 0;
}

// The skin price has to be exceeded, not just met: 100000 lights nothing and 100001 lights the
// menu button and the shop.
TEST(UiMenu, BadgesFollowThePrices) {
  const BadgeCase cases[] = {
      {"money equal to the next skin's price", 100000, false, false, false},
      {"money above the next skin's price", 100001, true, false, true},
      {"money reaching the bread line", 159500, true, true, true},
      {"money reaching a card", 1000000, true, true, true},
      {"nothing affordable", 50000, false, false, false},
  };
  for (const BadgeCase& c : cases) {
    Menu t;
    Global& global = t.global;
    dear_levels(global);
    global.m = c.m;
    t.g.host.frames(1);
    EXPECT_EQ(t.sprites_drawn("spr_buy_ok"), c.menu ? 1 : 0) << c.what << ": menu button";
    EXPECT_EQ(menu_badge(global), c.menu) << c.what;
    t.open();
    // Set again because the game ran on while the menu opened, and income could have moved the
    // money off the tested amount.
    dear_levels(global);
    global.m = c.m;
    t.g.host.frames(1);
    // Adds both category badges together: 100001 gives 1, 159500 gives 2. The menu button is gone
    // by now and adds none.
    EXPECT_EQ(t.sprites_drawn("spr_buy_ok"), (c.store ? 1 : 0) + (c.shop ? 1 : 0)) << c.what << ": categories";
  }
}

TEST(UiMenu, ALineAtItsLastLevelStillLightsTheBadgeAtTheNextTablePrice) {
  // Auto-click at its last level 10; everything else out of reach.
  Global global;
  global.bread = 39;
  global.breadmp = 27;
  global.breadalba = 10;
  global.breadch = 15;
  global.s_0 = 8, global.s_1 = 10, global.s_2 = 3, global.s_3 = 8, global.s_4 = 3, global.skin = 12;
  // An upgrade price only has to be met: this amount lights the badge and one unit less does not.
  // A double holds both numbers exactly.
  global.m = 11140000000;
  EXPECT_TRUE(menu_badge(global));
  global.m = 11139999999;
  EXPECT_FALSE(menu_badge(global));
}

}  // namespace
}  // namespace bungeo::test
