// The upgrade store through its real controls: the menu, the store category, a line, the sheet and
// its buy button; purchases, their saves, their popups, shortages and maxed lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "menu/o_ok.h"
#include "menu/o_paper.h"
#include "menu/o_sh_bread.h"
#include "popups/o_bread_up.h"
#include "popups/popup_family.h"
#include "store_fixture.h"
#include "temp_folder.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

constexpr const char* kPromotionText = "가게를 홍보합니다#가게의 인지도가 올라서#붕어빵의 가격이 5%증가합니다";

TEST(UiStore, AWholePurchaseThroughTheControls) {
  Store t;
  Global& global = t.global;
  t.open_store();
  global.m = 30;  // the first development costs 25
  t.open_line(0);
  EXPECT_EQ(t.sheet()->name, "새로운 붕어빵개발 +0");
  EXPECT_EQ(global.shop, 0);
  EXPECT_EQ(global.sysm, 25);
  t.g.host.frames(1);
  EXPECT_EQ(t.buy_button()->image_alpha, 1);
  EXPECT_TRUE(t.drew_text_containing(nl("###가격: 2500#구매가능")));
  t.g.host.calls().take();
  t.buy();
  EXPECT_EQ(global.m, 5);
  EXPECT_EQ(global.bread, 1);
  EXPECT_EQ(global.sysm, arraybreadev[1]);
  EXPECT_EQ(t.sheet()->name, "새로운 붕어빵개발 +1");
  EXPECT_EQ(t.saved("bread"), 1);
  EXPECT_EQ(t.saved("m"), 5);
  EXPECT_EQ(t.saved("key"), s_key(global));
  ASSERT_EQ(t.w().count(kind::o_bread_p), 1);
  const auto calls = t.g.host.calls().take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sound.play sound_Panpare"), calls.end());
  // The popup hides the sheet and its button; closing it brings them back with the store open.
  EXPECT_EQ(t.sheet()->image_alpha, 0);
  EXPECT_EQ(t.buy_button()->image_alpha, 0);
  t.close_popups();
  t.g.host.frames(2);
  EXPECT_EQ(t.w().count(kind::o_bread_p), 0);
  ASSERT_EQ(t.w().count(kind::o_paper), 1);
  ASSERT_EQ(t.w().count(kind::o_blur), 1);
  EXPECT_EQ(t.w().first<o_blur>()->des, 0) << "the press on the popup left the store open";
  EXPECT_EQ(t.sheet()->image_alpha, 1);
  EXPECT_EQ(t.buy_button()->image_alpha, 0.1) << "5 left, 175 needed";
  EXPECT_TRUE(t.drew_text_containing(nl("###가격: 17500#돈부족: 17000")));
}

struct ShortCase {
  const char* what;
  double m;
  const char* status;
  bool buys;
};

TEST(UiStore, TheStatusLineAndTheBuyButtonFollowTheMoney) {
  const ShortCase cases[] = {
      {"short by 15 units", 10, "#돈부족: 1500", false},
      {"short by less than one unit", 24.5, "#돈부족: 000", false},
      {"exactly the price", 25, "#구매가능", true},
  };
  for (const ShortCase& c : cases) {
    Store t;
    Global& global = t.global;
    t.open_store();
    global.m = c.m;
    t.open_line(0);
    t.g.host.frames(1);
    EXPECT_TRUE(t.drew_text_containing(nl(std::string("###가격: 2500") + c.status))) << c.what;
    EXPECT_EQ(t.buy_button()->image_alpha, c.buys ? 1 : 0.1) << c.what;
    t.buy();
    EXPECT_EQ(global.bread, c.buys ? 1 : 0) << c.what;
    EXPECT_EQ(global.m, c.buys ? 0 : c.m) << c.what;
    EXPECT_EQ(t.w().count(kind::o_bread_p), c.buys ? 1 : 0) << c.what;
    EXPECT_EQ(t.saved("bread"), c.buys ? 1 : -12345) << c.what;
    EXPECT_EQ(t.w().count(kind::o_paper), 1) << c.what << ": the sheet stays open";
  }
}

TEST(UiStore, ThePurchaseAtPromotionLevelTwentyLandsOnTwentyOne) {
  Store t;
  Global& global = t.global;
  global.breadmp = 20;
  t.open_store();
  global.m = arraybreadmp[20] + 1;
  t.open_line(1);
  EXPECT_EQ(t.sheet()->name, "가게 홍보 +20");
  t.buy();
  EXPECT_EQ(global.breadmp, 21);
  EXPECT_EQ(global.m, 1);
  EXPECT_EQ(t.w().count(kind::o_bread_up), 0) << "certain, no gamble";
  EXPECT_EQ(t.sheet()->name, "붕어빵강화 +21");
  EXPECT_EQ(t.sheet()->cont, kPromotionText) << "the description keeps the promotion text";
  EXPECT_EQ(global.sysm, arraybreadmp[21]);
  EXPECT_EQ(t.saved("mp"), 21);
  // Back to the list: the promotion line now shows the strengthening frame.
  t.g.host.key_back();
  t.g.host.frames(1);
  o_sh_bread* promotion = t.line(1);
  if (!promotion)  // the new list follows the closing overlay out; look at any of them
    t.w().each<o_sh_bread>([&](o_sh_bread& b) {
      if (b.sh == 1) promotion = &b;
    });
  ASSERT_NE(promotion, nullptr);
  EXPECT_EQ(promotion->image_index, 4);
  EXPECT_EQ(promotion->name, "가게 홍보 +21") << "the list keeps the promotion title";
}

TEST(UiStore, OpeningTheStrengtheningLineShowsItsOwnTexts) {
  Store t;
  Global& global = t.global;
  global.breadmp = 23;
  t.open_store();
  t.open_line(1);
  EXPECT_EQ(t.sheet()->name, "붕어빵강화 +23");
  EXPECT_EQ(t.sheet()->cont, "붕어빵을 더맛있게 강화합니다#50%의 확률로 붕어빵가격이#5%증가합니다");
}

TEST(UiStore, TheStrengtheningGambleIsPaidWinOrLoseAndShowsItsRoll) {
  Store t;
  Global& global = t.global;
  global.breadmp = 21;
  t.open_store();
  t.open_line(1);
  bool won = false, lost = false;
  for (int i = 0; i < 30 && !(won && lost) && global.breadmp < 31; ++i) {
    const double level = global.breadmp, price = global.sysm;
    global.m = price + 7;
    t.g.host.frames(1);
    t.buy();
    ASSERT_EQ(t.w().count(kind::o_bread_up), 1) << i;
    const double roll = t.w().first<o_bread_up>()->a;
    EXPECT_EQ(global.m, 7) << "paid either way";
    EXPECT_EQ(global.breadmp, roll <= 49 ? level + 1 : level) << roll;
    EXPECT_EQ(t.saved("mp"), global.breadmp);
    EXPECT_EQ(global.sysm, arraybreadmp[static_cast<size_t>(global.breadmp)]);
    EXPECT_EQ(t.sheet()->name, "붕어빵강화 +" + num_text(global.breadmp));
    (roll <= 49 ? won : lost) = true;
    // While the result is up the button is hidden and cannot buy again.
    t.g.host.frames(1);
    EXPECT_EQ(t.buy_button()->image_alpha, 0);
    t.buy();
    EXPECT_EQ(t.w().count(kind::o_bread_up), 1);
    EXPECT_EQ(global.m, 7);
    t.close_popups();
    t.g.host.frames(2);
    ASSERT_EQ(t.w().count(kind::o_paper), 1) << "the store stays open under the result";
  }
  EXPECT_TRUE(won);
  EXPECT_TRUE(lost);
}

// Money a hair under the price buys, and the difference is never taken below 0.
TEST(UiStore, APurchaseAHairUnderThePriceLeavesNoNegativeMoneyAndIsKept) {
  const test::TempFolder folder("bungeo-store-hair");
  const std::filesystem::path& dir = folder.path;
  {
    Store t(dir.string());
    Global& global = t.global;
    t.open_store();
    t.open_line(3);
    global.m = global.sysm - kEpsilon / 2;
    t.g.host.frames(1);
    t.buy();
    EXPECT_EQ(global.breadch, 1);
    EXPECT_GE(global.m, 0);
    EXPECT_GE(t.saved("m"), 0);
    t.g.host.frames(660);  // the per-second saves and the backup's 10-second tick
    EXPECT_GE(t.saved("m"), 0);
  }
  {
    GameWorld g(dir.string());
    Global& global = g.global;
    g.to_play();
    EXPECT_EQ(global.breadch, 1) << "the purchase survived the restart";
    EXPECT_GE(global.m, 0);
    EXPECT_EQ(global.cheat, 0);
  }
}

// A purchase never raises a line past its last level, whatever the shared price says.
TEST(UiStore, NoPurchaseRaisesALinePastItsLastLevel) {
  struct Last {
    int line;
    double Global::*level;
    double last;
  };
  const Last lines[] = {
      {0, &Global::bread, 55}, {1, &Global::breadmp, 31}, {2, &Global::breadalba, 10}, {3, &Global::breadch, 11}};
  for (const Last& c : lines) {
    Store t;
    Global& global = t.global;
    global.*c.level = c.last;
    global.shop = c.line;
    global.sysm = 1;
    global.m = 1000;
    buy_upgrade(t.w());
    EXPECT_EQ(global.*c.level, c.last) << c.line;
    EXPECT_EQ(global.m, 1000) << c.line;
  }
}

struct MaxCase {
  const char* what;
  int line;
  double Global::*level;
  double from;
};

TEST(UiStore, BuyingALineToItsEndClosesTheSheetAndTheMenu) {
  const MaxCase cases[] = {
      {"auto-click to 10", 2, &Global::breadalba, 9},
      {"chain stores to 11", 3, &Global::breadch, 10},
      {"bread to 55", 0, &Global::bread, 54},
  };
  for (const MaxCase& c : cases) {
    Store t;
    Global& global = t.global;
    global.*c.level = c.from;
    t.open_store();
    global.m = ceiling();
    t.open_line(c.line);
    t.buy();
    EXPECT_EQ(global.*c.level, c.from + 1) << c.what;
    t.g.host.frames(1);
    EXPECT_EQ(t.sheet()->des, 1) << c.what;
    EXPECT_EQ(t.w().count(kind::o_ok), 0) << c.what;
    EXPECT_EQ(t.w().first<o_blur>()->des, 1) << c.what;
    t.close_popups();
    // The popup of bread 55 leads into the ending; stay in the play room for the rest.
    t.w().each(kind::o_ending_go, [](Entity& e) { e.destroy(); });
    t.g.host.frames(30);
    EXPECT_EQ(t.w().count(kind::o_paper), 0) << c.what;
    EXPECT_EQ(t.w().count(kind::o_blur), 0) << c.what;
    // Reopened, the line is at half alpha and opens nothing.
    global.m = ceiling();
    t.open_store();
    o_sh_bread* b = t.line(c.line);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->alpha, 0.5) << c.what;
    EXPECT_EQ(b->image_alpha, 0.5) << c.what;
    t.tap(*b);
    t.g.host.frames(5);
    EXPECT_EQ(t.w().count(kind::o_paper), 0) << c.what;
    EXPECT_EQ(t.w().count(kind::o_sh_bread), 4) << c.what;
  }
}

TEST(UiStore, APressOffTheSheetGoesBackToTheListAndTheOverlayDecides) {
  Store t;
  t.open_store();
  t.open_line(2);
  // Off the sheet and off every member: the sheet goes back to the list and the menu closes.
  t.g.host.tap(20, 20);
  EXPECT_EQ(t.sheet()->des, 1);
  EXPECT_EQ(t.w().count(kind::o_ok), 0) << "the buy button goes at once";
  EXPECT_EQ(t.w().first<o_blur>()->des, 1);
  EXPECT_EQ(t.w().count(kind::o_sh_bread), 4);
  t.g.host.frames(30);
  EXPECT_EQ(t.w().count(kind::o_paper), 0);
  EXPECT_EQ(t.w().count(kind::o_sh_bread), 0) << "the new list followed the overlay out";
}

// A popup over the sheet takes the next press wherever it lands: the popup closes, the store stays
// open under it, and the back key then leaves the store the usual way (the sheet goes back to a
// fresh list, which follows the overlay out) without opening the exit dialog.
struct PopupCase {
  const char* what;
  int line;
  double breadmp;  // 21: the promotion line sells the strengthening gamble
  KindId popup;
};

TEST(UiStore, APressOutsideTheSheetClosesAPopupAndLeavesTheStoreOpen) {
  const PopupCase popups[] = {
      {"new bread", 0, 0, kind::o_bread_p},
      {"strengthening", 1, 21, kind::o_bread_up},
  };
  struct Where {
    const char* what;
    double x, y;
  };
  const Where presses[] = {
      {"top strip", 240, 12},        {"left side", 6, 400}, {"right side", 474, 400},
      {"below the sheet", 240, 800}, {"field", 40, 720},
  };
  for (const PopupCase& p : popups) {
    for (const Where& at : presses) {
      const std::string what = std::string(p.what) + " / " + at.what;
      Store t;
      Global& global = t.global;
      global.breadmp = p.breadmp;
      t.open_store();
      t.open_line(p.line);
      global.m = global.sysm + 1;
      t.g.host.frames(1);
      t.buy();
      ASSERT_EQ(t.w().count(p.popup), 1) << what;
      ASSERT_FALSE(t.sheet()->contains_point(at.x, at.y)) << what;
      // The strengthening result closes on the first press after its reveal.
      if (p.popup == kind::o_bread_up) t.g.host.frames(200);
      t.g.host.frames(1);
      t.g.host.tap(at.x, at.y);
      t.g.host.frames(30);
      EXPECT_EQ(t.w().count(p.popup), 0) << what;
      ASSERT_EQ(t.w().count(kind::o_blur), 1) << what;
      EXPECT_EQ(t.w().first<o_blur>()->des, 0) << what;
      ASSERT_EQ(t.w().count(kind::o_paper), 1) << what;
      EXPECT_EQ(t.sheet()->des, 0) << what;
      EXPECT_EQ(t.sheet()->image_alpha, 1) << what;
      EXPECT_EQ(t.w().count(kind::o_ok), 1) << what;
      EXPECT_EQ(t.w().count(kind::o_sh_bread), 0) << what;
      EXPECT_EQ(t.w().count(kind::o_menu), 0) << what;
      EXPECT_EQ(global.click, 1) << what;
      // The back key: the sheet goes back to a fresh list, and the overlay closes on the same key.
      t.g.host.key_back();
      t.g.host.frames(1);
      EXPECT_EQ(t.sheet()->des, 1) << what;
      EXPECT_EQ(t.w().count(kind::o_sh_bread), 4) << what;
      EXPECT_EQ(t.w().count(kind::o_end), 0) << what << ": no exit dialog on the key that closes the store";
      t.g.host.frames(40);
      EXPECT_EQ(t.w().count(kind::o_paper), 0) << what;
      EXPECT_EQ(t.w().count(kind::o_sh_bread), 0) << what << ": the fresh list followed the overlay out";
      EXPECT_EQ(t.w().count(kind::o_blur), 0) << what;
      EXPECT_EQ(t.w().count(kind::o_menu), 1) << what;
      EXPECT_EQ(t.w().count(kind::o_end), 0) << what;
    }
  }
}

TEST(UiStore, APressOnTheSheetKeepsEverythingOpen) {
  Store t;
  t.open_store();
  t.open_line(3);
  t.g.host.tap(t.sheet()->x, t.sheet()->y);
  t.g.host.frames(2);
  EXPECT_EQ(t.sheet()->des, 0);
  EXPECT_EQ(t.w().first<o_blur>()->des, 0);
  EXPECT_EQ(t.w().count(kind::o_sh_bread), 0);
}

TEST(UiStore, TheBuyButtonShakesWhileHeldAndStaysWhereItStopped) {
  Store t;
  t.open_store();
  t.open_line(0);
  o_ok* ok = t.buy_button();
  EXPECT_EQ(ok->xx, 234);
  EXPECT_EQ(ok->yy, 599);
  t.g.host.press(ok->x, ok->y);
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    t.g.host.frames(1);
    EXPECT_LE(std::abs(ok->x - ok->xx), 4);
    EXPECT_LE(std::abs(ok->y - ok->yy), 4);
    EXPECT_EQ(ok->x, std::floor(ok->x));
    moved = moved || ok->x != ok->xx || ok->y != ok->yy;
  }
  EXPECT_TRUE(moved);
  t.g.host.release();
  t.g.host.frames(1);
  const double x = ok->x, y = ok->y;
  t.g.host.frames(5);
  EXPECT_EQ(ok->x, x);
  EXPECT_EQ(ok->y, y);
}

TEST(UiStore, TheSheetSettlesOnItsTwentyFourthStepWithItsButton) {
  Store t;
  t.open_store();
  t.tap(*t.line(0));
  // The sheet was made in the release frame; it has had one step.
  ASSERT_EQ(t.w().count(kind::o_paper), 1);
  int steps = 1;
  while (t.w().count(kind::o_ok) == 0 && steps < 40) {
    // Aiming at 1.1, its 23rd growth takes it just past 1 for a frame.
    EXPECT_EQ(t.sheet()->image_xscale > 1, steps == 23) << steps;
    t.g.host.frames(1);
    ++steps;
  }
  EXPECT_EQ(steps, 24);
  EXPECT_EQ(t.sheet()->image_xscale, 1);
  EXPECT_EQ(t.sheet()->image_yscale, 1);
}

}  // namespace
}  // namespace bungeo::test
