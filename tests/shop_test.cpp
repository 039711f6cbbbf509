// The special shop through its real controls: the menu's special-shop button, drags over the hub
// and the cards, the buy/enter button; purchases, their saves, the two description forms, the skin
// box, the close zones and the pages that start the mini-games.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "menu/o_sh_bread.h"
#include "shop/o_buy.h"
#include "shop/o_shop.h"
#include "shop/o_shop_o.h"
#include "temp_folder.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

// Drags run across the carousel, well above the page texts.
constexpr double kDragY = 300;

struct Shop {
  GameWorld g;
  Global& global = g.global;
  explicit Shop(std::string save_dir = "") : g(std::move(save_dir)) {
    g.to_play();
    g.host.frames(20);
  }
  World& w() { return g.world(); }
  o_shop* hub() { return w().first<o_shop>(); }
  o_shop_o* cards() { return w().first<o_shop_o>(); }
  o_buy* button() { return w().first<o_buy>(); }
  o_blur* overlay() { return w().first<o_blur>(); }
  double money_panel_alpha() { return w().first(kind::o_money)->image_alpha; }

  // The menu, then the special-shop category, until the hub and its button have grown in.
  void open_shop() {
    ASSERT_NE(w().first<o_menu>(), nullptr);
    g.host.tap(w().first<o_menu>()->x, w().first<o_menu>()->y);
    g.host.frames(30);
    o_mn_bread* special = nullptr;
    w().each<o_mn_bread>([&](o_mn_bread& b) {
      if (b.image_index == 1) special = &b;  // the special shop
    });
    ASSERT_NE(special, nullptr);
    g.host.tap(special->x, special->y);
    for (int i = 0; i < 30 && !hub(); ++i) g.host.frames(1);
    ASSERT_NE(hub(), nullptr);
    g.host.frames(40);
    ASSERT_NE(button(), nullptr);
  }
  // From the hub's first page into the cards, until the hub has gone.
  void open_cards() {
    open_shop();
    press_button();
    g.host.frames(40);
    ASSERT_EQ(hub(), nullptr);
    ASSERT_NE(cards(), nullptr);
  }
  void press_button() { g.host.tap(kButtonX, kButtonY); }
  // A slow drag of `d` units over 100 frames: more than 150 turns one page once released (d < 0
  // forward, d > 0 back), and its glide (at most 30 x d / 100) is too small to turn another.
  void drag(double d) {
    g.host.press(240, kDragY);
    g.host.frames(1);
    for (int i = 1; i < 100; ++i) {
      g.host.move(240 + d * i / 99, kDragY);
      g.host.frames(1);
    }
    g.host.release();
    g.host.frames(60);
  }

  // Texts as the game gives them, with "#" for a line break.
  bool drew_text(const std::string& s) {
    for (const std::string& t : g.texts())
      if (t == hash_to_newlines(s)) return true;
    return false;
  }
  bool drew_text_starting(const std::string& s) {
    for (const std::string& t : g.texts())
      if (t.rfind(s, 0) == 0) return true;
    return false;
  }
  int badges() {
    const int id = w().sprite("spr_buy_ok");
    int n = 0;
    for (const auto& c : g.host.target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kSprite && c.sprite.sprite == id) ++n;
    return n;
  }
  double saved(const char* key) {
    Storage s(g.host.storage().dir());
    s.open(kMainFile);
    const double v = s.read_real(kSaveSection, key, -12345);
    s.close();
    return v;
  }
};

constexpr double kForward = -250, kBack = 250;

TEST(Shop, TheMenuOpensTheHubWithTheRecordsOfThatMoment) {
  Shop t;
  Global& global = t.global;
  global.bestpish = 12;
  global.besttouch = 345;
  t.open_shop();
  global.bestpish = 99;  // a record after the hub opened does not show
  o_shop* hub = t.hub();
  EXPECT_EQ(hub->x, 240);
  EXPECT_EQ(hub->y, 236);
  EXPECT_EQ(hub->page(), 0);
  EXPECT_EQ(t.money_panel_alpha(), 0);
  EXPECT_EQ(t.button()->image_index, o_buy::kEnterMode);
  EXPECT_EQ(t.button()->x, 240);
  EXPECT_EQ(t.button()->y, 640);
  EXPECT_TRUE(t.drew_text("카드"));
  EXPECT_TRUE(t.drew_text("카드를 업그레이드시켜서#능력을 얻어보세요"));
  EXPECT_EQ(hub->array_cont[2], "붕어빵을 낚시합시다#최고기록: 12");
  EXPECT_EQ(hub->array_cont[3], "대회에서 기록을 세워보세요#최고기록: 345");
  EXPECT_EQ(t.overlay()->des, 0);
  EXPECT_EQ(global.click, 1);
}

TEST(Shop, DragsPageTheHubAndTheButtonFollowsThePage) {
  Shop t;
  t.open_shop();
  const double modes[] = {o_buy::kEnterMode, o_buy::kBuyMode, o_buy::kEnterMode, o_buy::kEnterMode, o_buy::kEnterMode};
  const char* titles[] = {"카드", "스킨박스", "붕어빵낚시", "붕어빵대회", "준비중입니다!"};
  for (int page = 1; page <= 4; ++page) {
    t.drag(kForward);
    ASSERT_EQ(t.hub()->page(), page);
    EXPECT_EQ(t.button()->image_index, modes[page]) << page;
    EXPECT_TRUE(t.drew_text(titles[page])) << page;
  }
  t.drag(kForward);  // past the last page: clamped
  EXPECT_EQ(t.hub()->page(), 4);
  t.drag(kBack);
  EXPECT_EQ(t.hub()->page(), 3);
  // Swipes never closed the shop or the overlay under it.
  EXPECT_EQ(t.hub()->des, 0);
  EXPECT_EQ(t.overlay()->des, 0);
}

TEST(Shop, TheSkinPageShowsThePriceBand) {
  Shop t;
  Global& global = t.global;
  t.open_shop();
  EXPECT_FALSE(t.drew_text_starting("가격: "));
  t.drag(kForward);
  EXPECT_TRUE(t.drew_text("가격: 10,000,000원"));  // 100000 units
  global.skin = 12;                                // all bought: the next price is the ceiling
  t.g.host.frames(1);
  EXPECT_FALSE(t.drew_text_starting("가격: "));
}

// Presses in the band of the page texts or in the bottom strip close the hub, the overlay and
// the button; presses over the carousel or beside the button close nothing, not even the overlay.
TEST(Shop, TheCloseZones) {
  struct Case {
    double x, y;
    bool closes;
  };
  const Case cases[] = {{240, 451, true}, {240, 569, true},  {20, 500, true},  {240, 731, true},
                        {240, 800, true}, {240, 450, false}, {20, 120, false}, {460, 400, false},
                        {40, 600, false}, {240, 570, false}, {240, 730, false}};
  for (const Case& c : cases) {
    Shop t;
    t.open_shop();
    t.g.host.tap(c.x, c.y);
    EXPECT_EQ(t.hub()->des, c.closes ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(t.overlay()->des, c.closes ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(t.button()->des, c.closes ? 1 : 0) << c.x << "," << c.y;
  }
}

// From the hub's first step on (x-scale 0.1), a swipe anywhere above the texts keeps the menu. (In
// the one frame between its creation and its first step it has no size and takes no press.)
TEST(Shop, ASwipeRightAfterOpeningKeepsTheMenu) {
  for (double y : {2.0, 200.0, 440.0}) {
    Shop t;
    o_menu* m = t.w().first<o_menu>();
    t.g.host.tap(m->x, m->y);
    t.g.host.frames(30);
    o_mn_bread* special = nullptr;
    t.w().each<o_mn_bread>([&](o_mn_bread& b) {
      if (b.image_index == 1) special = &b;
    });
    ASSERT_NE(special, nullptr);
    t.g.host.tap(special->x, special->y);
    while (!t.hub()) t.g.host.frames(1);
    t.g.host.frames(1);
    ASSERT_NEAR(t.hub()->image_xscale, 0.1, 1e-9);
    t.g.host.press(2, y);
    t.g.host.frames(1);
    t.g.host.move(300, y);
    t.g.host.frames(1);
    t.g.host.release();
    t.g.host.frames(1);
    EXPECT_EQ(t.overlay()->des, 0) << y;
    EXPECT_EQ(t.hub()->des, 0) << y;
  }
}

TEST(Shop, TheBackKeyClosesTheShopAndTheMoneyComesBackWhenItHasShrunk) {
  Shop t;
  t.open_shop();
  t.g.host.key_back();
  t.g.host.frames(1);
  EXPECT_EQ(t.hub()->des, 1);
  EXPECT_EQ(t.overlay()->des, 1);
  EXPECT_EQ(t.button()->des, 1);
  EXPECT_EQ(t.w().count(kind::o_end), 0) << "the back key closed the menu, it opened no exit dialog";
  int frames = 1;
  while (t.hub()) {
    EXPECT_EQ(t.money_panel_alpha(), 0);
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 8);  // from (nearly) full size, 0.1 a frame down to 0.2
  EXPECT_EQ(t.money_panel_alpha(), 1);
}

TEST(Shop, EnteringTheCardsStartsOnTheFirstCardWithItsPrice) {
  Shop t;
  Global& global = t.global;
  global.s_0 = 2;
  t.open_shop();
  t.press_button();
  ASSERT_NE(t.cards(), nullptr);
  EXPECT_EQ(t.hub()->des, 1);
  EXPECT_EQ(t.cards()->x, 240);
  EXPECT_EQ(t.cards()->page(), 0);
  EXPECT_EQ(global.sysm, arrays0[2]);
  EXPECT_EQ(t.overlay()->des, 0);
  EXPECT_EQ(t.button()->des, 0);
  EXPECT_EQ(t.button()->image_index, o_buy::kBuyMode);
  // The money text comes back once the hub has gone, over the cards.
  t.g.host.frames(20);
  EXPECT_EQ(t.hub(), nullptr);
  EXPECT_EQ(t.money_panel_alpha(), 1);
  EXPECT_EQ(
      t.cards()->array_cont[0],
      "클릭 100번을 할때마다 거대붕어빵이#출현해6초동안 버는돈이 2배가 됩니다#업그레이드할경우지속시간이 길어집니다");
  EXPECT_TRUE(t.drew_text("붕어빵의 축복"));
  EXPECT_TRUE(t.drew_text("가격: " + money_text(arrays0[2]) + "원"));
  EXPECT_EQ(t.badges(), 0) << "no badge over the cards once the hub is gone";
}

TEST(Shop, BuyingACardLevel) {
  Shop t;
  Global& global = t.global;
  t.open_cards();
  t.drag(kForward);  // the lucky dice
  ASSERT_EQ(t.cards()->page(), 1);
  EXPECT_EQ(global.sysm, arrays1[0]);
  global.m = arrays1[0] + 5;
  t.g.host.frames(1);
  EXPECT_EQ(t.button()->image_alpha, 1);
  t.press_button();
  EXPECT_EQ(global.s_1, 1);
  EXPECT_EQ(global.m, 5);
  EXPECT_EQ(global.sysm, arrays1[1]);
  // The band, the button's alpha and the description's number, all in the frame of the purchase.
  EXPECT_TRUE(t.drew_text("가격: " + money_text(arrays1[1]) + "원"));
  EXPECT_EQ(t.button()->image_alpha, o_buy::kDimmed);
  EXPECT_EQ(t.cards()->array_cont[1], "클릭했을때 10%확률로#얻는돈이 10%늘어납니다#업그레이드하면 얻는돈이 증가합니다");
  EXPECT_EQ(t.saved("s1"), 1);
  EXPECT_EQ(t.saved("m"), 5);
  EXPECT_EQ(t.saved("s0"), 0);
  EXPECT_EQ(t.saved("skin"), 0);
  EXPECT_EQ(t.saved("key"), key_formula(global));
}

TEST(Shop, AReleaseThatBuysNothingStillSavesAndSwitchesTheDescriptions) {
  Shop t;
  Global& global = t.global;
  global.s_4 = 1;
  t.open_cards();
  global.m = 7;
  t.press_button();
  EXPECT_EQ(global.s_0, 0);
  EXPECT_EQ(global.m, 7);
  EXPECT_EQ(t.saved("m"), 7);
  EXPECT_EQ(t.saved("s4"), 1);
  EXPECT_EQ(
      t.cards()->array_cont[0],
      "클릭 200번을 할때마다 거대붕어빵이#출현해4초동안 버는돈이 2배가 됩니다#업그레이드할경우지속시간이 길어집니다");
  EXPECT_EQ(t.cards()->array_cont[4], "붕어빵의 축복효과를 증폭시키고#5초마다 붕어빵의 축복#클릭1회를 얻습니다");
  // Reopened, the cards read in their opening form again.
  t.g.host.key_back();
  t.g.host.frames(60);
  ASSERT_EQ(t.cards(), nullptr);
  ASSERT_EQ(t.w().count(kind::o_blur), 0);
  t.open_cards();
  EXPECT_EQ(t.cards()->array_cont[4], "붕어빵의 축복 지속시간을 늘려주고#5초마다 붕어빵의 축복#클릭1회를 얻습니다");
}

TEST(Shop, EveryCardDescribesItsLevel) {
  Shop t;
  Global& global = t.global;
  global.s_0 = 3, global.s_1 = 4, global.s_2 = 2, global.s_3 = 6, global.s_4 = 3;
  t.open_cards();
  const auto& c = t.cards()->array_cont;
  EXPECT_EQ(
      c[0],
      "클릭 100번을 할때마다 거대붕어빵이#출현해7초동안 버는돈이 2배가 됩니다#업그레이드할경우지속시간이 길어집니다");
  EXPECT_EQ(c[1], "클릭했을때 10%확률로#얻는돈이 40%늘어납니다#업그레이드하면 얻는돈이 증가합니다");
  EXPECT_EQ(c[2], "1분마다 가지고있는돈이#2%늘어납니다#업그레이드하면 1% 증가합니다");
  EXPECT_EQ(c[3], "배달서비스를 시작합니다#10초마다 터치할때 돈을 얻습니다#(현재 붕어빵가격의 30배)");
  EXPECT_EQ(c[4], "붕어빵의 축복 지속시간을 늘려주고#5초마다 붕어빵의 축복#클릭3회를 얻습니다");
  const std::array<std::string, 5> titles{"붕어빵의 축복", "럭키다이스", "성장", "배달서비스", "붕어빵의 무지개"};
  EXPECT_EQ(t.cards()->array_name, titles);
}

TEST(Shop, PagingTheCardsPastEitherEndKeepsThePriceShown) {
  Shop t;
  Global& global = t.global;
  t.open_cards();
  global.sysm = 777;  // a marker: only a page that turns sets the price
  t.drag(kBack);
  EXPECT_EQ(t.cards()->page(), 0);
  EXPECT_EQ(global.sysm, 777);
  for (int card = 1; card <= 4; ++card) {
    t.drag(kForward);
    ASSERT_EQ(t.cards()->page(), card);
  }
  EXPECT_EQ(global.sysm, arrays4[0]);
  global.sysm = 778;
  t.drag(kForward);
  EXPECT_EQ(t.cards()->page(), 4);
  EXPECT_EQ(global.sysm, 778);
}

TEST(Shop, ACardAtItsLastLevelShowsNoBandAndSellsNothing) {
  Shop t;
  Global& global = t.global;
  global.s_2 = 3;  // growth's last level
  t.open_cards();
  t.drag(kForward);
  t.drag(kForward);
  ASSERT_EQ(t.cards()->page(), 2);
  EXPECT_EQ(global.sysm, ceiling());
  global.m = ceiling();
  t.g.host.frames(1);
  EXPECT_FALSE(t.drew_text_starting("가격: "));
  t.press_button();
  EXPECT_EQ(global.s_2, 3);
  EXPECT_EQ(global.m, ceiling());
}

// Money a hair under the price buys (prices compare within the tolerance), and the difference is
// never taken below 0: a negative money would show as "-1원", be saved, and make the next start
// reject the file and fall back to the backup without the card.
TEST(Shop, ACardBoughtAHairUnderItsPriceLeavesNoNegativeMoneyAndIsKept) {
  const test::TempFolder folder("bungeo-shop-hair");
  const std::filesystem::path& dir = folder.path;
  {
    Shop t(dir.string());
    Global& global = t.global;
    t.open_cards();
    global.m = arrays0[0] - kEpsilon / 2;
    t.g.host.frames(1);
    t.press_button();
    EXPECT_EQ(global.s_0, 1);
    EXPECT_GE(global.m, 0);
    EXPECT_GE(t.saved("m"), 0);
    // Money spent to exactly 0 sends the next start to the backup: wait for the 10-second tick to
    // write it, and check the per-second saves on the way.
    t.g.host.frames(660);
    EXPECT_GE(t.saved("m"), 0);
  }
  {
    GameWorld g(dir.string());
    Global& global = g.global;
    g.to_play();
    EXPECT_EQ(global.s_0, 1) << "the card survived the restart";
    EXPECT_GE(global.m, 0);
    EXPECT_LT(global.m, 1) << "and no refund from the backup";
    EXPECT_EQ(global.cheat, 0);
  }
}

// Whatever writes the shared price while the cards are open, a card is charged its own price, and
// one at the last level of its table is not bought again.
TEST(Shop, TheCardsChargeTheirOwnPriceAndStopAtTheirLastLevel) {
  {
    Shop t;
    Global& global = t.global;
    global.s_0 = 8;  // the blessing's last level
    t.open_cards();
    global.sysm = 25;  // an old price left in the shared field
    global.m = 1000;
    t.press_button();
    EXPECT_EQ(global.s_0, 8) << "no level past the table";
    EXPECT_EQ(global.m, 1000);
    EXPECT_EQ(global.sysm, ceiling());
  }
  {
    // An upgrade-store option left standing under the cards: releasing it opens nothing and leaves
    // the card's price alone.
    Shop t;
    Global& global = t.global;
    t.open_cards();
    auto* option = t.w().create<o_sh_bread>(618, 128);
    ASSERT_NE(option, nullptr);
    option->sh = 0;
    option->sysm = 1;
    t.g.host.frames(30);
    t.g.host.tap(option->x, option->y);
    EXPECT_EQ(t.w().count(kind::o_paper), 0);
    EXPECT_EQ(global.sysm, arrays0[0]);
    global.m = arrays0[0] + 5;
    t.press_button();
    EXPECT_EQ(global.s_0, 1);
    EXPECT_EQ(global.m, 5) << "charged the card's price, not the option's";
  }
}

TEST(Shop, TheSkinBoxNeedsMoreThanItsPriceAndTakesNothing) {
  for (double above : {0.0, 0.01, 1.0}) {
    Shop t;
    Global& global = t.global;
    t.open_shop();
    t.drag(kForward);
    ASSERT_EQ(t.hub()->page(), 1);
    const double price = arrayskin[0];
    global.m = price + above;
    t.g.host.frames(1);
    EXPECT_EQ(t.button()->image_alpha, 1) << above;
    const bool buys = above > 0;
    EXPECT_EQ(t.badges(), buys ? 1 : 0) << above;
    t.press_button();
    EXPECT_EQ(global.m, price + above) << "the skin box takes no money";
    EXPECT_EQ(global.skin, buys ? 1 : 0) << above;
    EXPECT_EQ(t.w().count(kind::o_skin_p), buys ? 1 : 0) << above;
    EXPECT_EQ(t.saved("skin"), buys ? 1 : 0) << above;
    EXPECT_EQ(t.hub()->des, buys ? 1 : 0) << above;
    EXPECT_EQ(t.overlay()->des, buys ? 1 : 0) << above;
    EXPECT_EQ(t.button()->des, buys ? 1 : 0) << above;
    if (!buys) continue;
    EXPECT_EQ(t.w().first(kind::o_skin_p)->x, 240);
    EXPECT_EQ(t.w().first(kind::o_skin_p)->y, 390);
    // A second quick tap on the button narrowing away buys no second skin (the press closes the
    // first popup, and no other comes).
    t.g.host.frames(1);
    ASSERT_NE(t.button(), nullptr);
    t.press_button();
    EXPECT_EQ(global.skin, 1);
    EXPECT_EQ(t.saved("skin"), 1);
    EXPECT_LE(t.w().count(kind::o_skin_p), 1);
  }
}

TEST(Shop, TheSkinBoxIsEmptyAfterTwelveSkins) {
  Shop t;
  Global& global = t.global;
  global.skin = 12;
  t.open_shop();
  t.drag(kForward);
  global.m = ceiling();
  t.press_button();
  EXPECT_EQ(global.skin, 12);
  EXPECT_EQ(t.w().count(kind::o_skin_p), 0);
}

TEST(Shop, TheHubsBadgeFollowsItsPage) {
  Shop t;
  Global& global = t.global;
  global.skin = 5;
  t.open_shop();
  global.m = arrays3[0];  // one card affordable, the skin not
  ASSERT_LT(global.m, arrayskin[5]);
  t.g.host.frames(1);
  EXPECT_EQ(t.badges(), 1);
  t.drag(kForward);
  EXPECT_EQ(t.badges(), 0);
}

TEST(Shop, TheLastPageClosesTheShopAndStartsNothing) {
  Shop t;
  t.open_shop();
  for (int i = 0; i < 4; ++i) t.drag(kForward);
  ASSERT_EQ(t.hub()->page(), 4);
  t.press_button();
  EXPECT_EQ(t.hub()->des, 1);
  EXPECT_EQ(t.overlay()->des, 1);
  EXPECT_EQ(t.button()->des, 1);
  EXPECT_EQ(t.w().count(kind::o_shop_o), 0);
}

TEST(Shop, EnteringFishingLeavesTheOverlayUpForIt) {
  Shop t;
  t.open_shop();
  t.drag(kForward);
  t.drag(kForward);
  ASSERT_EQ(t.hub()->page(), 2);
  t.press_button();
  EXPECT_EQ(t.w().count(kind::o_fish), 1);
  EXPECT_EQ(t.hub()->des, 1);
  EXPECT_EQ(t.button()->des, 1);
  EXPECT_EQ(t.overlay()->des, 0);
}

TEST(Shop, EnteringTheContestClosesTheMenu) {
  Shop t;
  t.open_shop();
  for (int i = 0; i < 3; ++i) t.drag(kForward);
  ASSERT_EQ(t.hub()->page(), 3);
  t.press_button();
  EXPECT_EQ(t.w().count(kind::o_daehye), 1);
  EXPECT_EQ(t.hub()->des, 1);
  EXPECT_EQ(t.button()->des, 1);
  EXPECT_EQ(t.overlay()->des, 1);
}

// Every card to its last level and every skin, through the button, and all of it read back by the
// start screen of a new run.
TEST(Shop, EverythingBoughtIsKeptAcrossARestart) {
  const test::TempFolder folder("bungeo-shop-all");
  const std::filesystem::path& dir = folder.path;
  {
    Shop t(dir.string());
    Global& global = t.global;
    global.m = 1e12;
    t.open_cards();
    for (int card = 0; card < 5; ++card) {
      if (card > 0) t.drag(kForward);
      ASSERT_EQ(t.cards()->page(), card);
      for (int i = 0; i < 12 && !real_eq(global.sysm, ceiling()); ++i) {
        t.press_button();
        t.g.host.frames(1);
      }
    }
    t.g.host.key_back();
    t.g.host.frames(60);
    for (int skin = 1; skin <= 12; ++skin) {
      t.open_shop();
      t.drag(kForward);
      t.press_button();
      ASSERT_EQ(global.skin, skin);
      t.g.host.frames(60);     // the shop, the overlay and the button have gone
      t.g.host.tap(240, 300);  // closes the skin popup
      t.g.host.frames(20);
    }
  }
  {
    GameWorld g(dir.string());
    Global& global = g.global;
    g.to_play();
    EXPECT_EQ(global.cheat, 0);
    EXPECT_EQ(global.s_0, 8);
    EXPECT_EQ(global.s_1, 10);
    EXPECT_EQ(global.s_2, 3);
    EXPECT_EQ(global.s_3, 8);
    EXPECT_EQ(global.s_4, 3);
    EXPECT_EQ(global.skin, 12);
  }
}

}  // namespace
}  // namespace bungeo::test
