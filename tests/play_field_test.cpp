// The play field: the HUD, the baker's progress bar, thrown breads, customers, the giant bread and
// the still layers, read from the game state and the recorded draws of the whole game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "game_fixture.h"
#include "play/field_layers.h"
#include "play/o_bread_s0.h"
#include "play/o_human.h"
#include "play/o_p.h"
#include "play/o_player.h"

namespace bungeo {
namespace {

using Call = headless::RecordingTarget::Call;

// The whole game, put straight into the play room.
struct Field {
  // Must stay declared before global, which is bound from it: members are initialised in
  // declaration order.
  test::GameWorld g;
  Global& global = g.global;

  // A test that needs state in place before the room is entered builds its own GameWorld instead,
  // as the background test does.
  explicit Field(const std::string& save_dir = "") : g(save_dir) {
    g.world().goto_room("play");
    g.host.frames(2);  // into the room, and past the controller's first tick
    clear_customers();
  }
  World& w() { return g.world(); }
  int sprite(const char* name) { return w().sprite(name); }
  // Keeps the order in which the draws were issued, so front() and back() are the first and last
  // copy of a blur trail. The counts in the tests rely on the recorded calls being those of the
  // latest frame alone.
  std::vector<SpriteDraw> sprite_draws(const char* name) {
    std::vector<SpriteDraw> out;
    for (const Call& c : g.host.target().calls())
      if (c.type == Call::Type::kSprite && c.sprite.sprite == sprite(name)) out.push_back(c.sprite);
    return out;
  }
  std::vector<TextDraw> texts() {
    std::vector<TextDraw> out;
    for (const Call& c : g.host.target().calls())
      if (c.type == Call::Type::kText) out.push_back(c.text);
    return out;
  }
  // Every customer the controller's tick would bring is kept off the field in these tests.
  void clear_customers() {
    // Removes the customers present at the call; later ticks may bring more, so bag checks go
    // through bag_of.
    w().each<o_human>([](o_human& h) { h.destroy(); });
  }
  // The bag drawn beside this customer (the controller's tick may bring others meanwhile).
  std::vector<SpriteDraw> bag_of(const o_human& h) {
    // The window of 20 units takes in both offsets the tests expect, 17 units left of a customer
    // walking left and 15 left of one walking right.
    std::vector<SpriteDraw> out;
    for (const SpriteDraw& d : sprite_draws("spr_bread_human"))
      if (std::abs(d.x - h.x) < 20 && d.y == h.y) out.push_back(d);
    return out;
  }
};

TEST(PlayField, PlacedKindsStandInThePlayRoom) {
  Field f;
  for (KindId k : {kind::o_player, kind::o_money, kind::o_back, kind::o_q, kind::o_tu})
    EXPECT_EQ(f.w().count(k), 1) << f.w().kind_info(k).name;
  // Without this, the comparison below would also hold if the baker had no sprite and the lookup
  // gave the same negative index.
  EXPECT_GE(f.sprite("spr_player"), 0);
  EXPECT_EQ(f.w().first<o_player>()->sprite_index, f.sprite("spr_player"));
}

// --- HUD ------------------------------------------------------------------------------------

struct HudCase {
  double m;
  const char* text;
  double scale;
};

// The scale is 1 minus a sixtieth for each digit; commas and the won sign do not count. So 0 has
// one digit and gives 59/60, 1,234,567 has seven, and the ceiling has fifteen, which gives 1 -
// 15/60 = 0.75.
TEST(PlayField, HudMoneyTextShrinksBySixtiethPerDigit) {
  const HudCase cases[] = {
      {0, "0원", 59.0 / 60},
      {12345.67, "1,234,567원", 1 - 7.0 / 60},
      {kCeiling, "321,300,000,000,000원", 0.75},
  };
  for (const HudCase& c : cases) {
    Field f;
    Global& global = f.global;
    global.m = c.m;
    f.g.host.frames(1);
    bool found = false;
    for (const TextDraw& t : f.texts()) {
      // The HUD money text is recognised by its position, since other texts are recorded in the
      // same frame.
      if (t.x != 240 || t.y != 16) continue;
      found = true;
      EXPECT_EQ(t.text, c.text);
      EXPECT_NEAR(t.xscale, c.scale, 1e-12);
      EXPECT_NEAR(t.yscale, c.scale, 1e-12);
      EXPECT_EQ(t.align, HAlign::kCenter);
      EXPECT_EQ(t.colour, kBlack);
      EXPECT_EQ(t.font, f.w().canvas().font_id("font0"));
      EXPECT_EQ(t.alpha, 1);
    }
    // If no text stood at 240, 16, the checks in the loop would never run and the case would pass
    // unnoticed.
    EXPECT_TRUE(found) << c.text;
  }
}

// Whether the icon and counter are drawn depends on s_0, not on the panel: in the third case the
// panel is at alpha 0, and both are still drawn, with alpha 0.
TEST(PlayField, HudTakesTheMoneyPanelsAlphaAndShowsBlessingOnlyWithTheCard) {
  struct Case {
    double s_0, panel_alpha;
    bool blessing;
  } cases[] = {{0, 1, false}, {1, 1, true}, {3, 0, true}};
  for (const Case& c : cases) {
    Field f;
    Global& global = f.global;
    global.s_0 = c.s_0;
    f.w().first<o_money>()->image_alpha = c.panel_alpha;
    f.g.host.frames(1);
    const auto icons = f.sprite_draws("sprite37");
    // An assertion that ends the test, because icons[0] is read below whenever the blessing is
    // expected.
    ASSERT_EQ(icons.size(), c.blessing ? 1u : 0u);
    std::vector<TextDraw> counter;
    for (const TextDraw& t : f.texts())
      if (t.x == 0 && t.y == 140) counter.push_back(t);
    ASSERT_EQ(counter.size(), c.blessing ? 1u : 0u);
    for (const TextDraw& t : f.texts()) {
      if (t.y == 16) {
        EXPECT_EQ(t.alpha, c.panel_alpha);
      }
    }
    if (!c.blessing) continue;
    EXPECT_EQ(icons[0].x, 0);
    EXPECT_EQ(icons[0].y, 120);
    EXPECT_EQ(icons[0].alpha, c.panel_alpha);
    EXPECT_EQ(counter[0].text, "0");
    EXPECT_EQ(counter[0].align, HAlign::kLeft);
    EXPECT_EQ(counter[0].font, f.w().canvas().font_id("font3"));
    EXPECT_EQ(counter[0].alpha, c.panel_alpha);
  }
}

// --- the baker -------------------------------------------------------------------------------

TEST(PlayField, ProgressBarFillsTowardTheNextBread) {
  struct Case {
    double share;  // of the next bread's price
    double width;  // 0: no fill drawn
  } cases[] = {{0, 0}, {0.5, 78}, {0.999, 155}, {1, 156}, {3, 156}};
  // The full bar is 156 wide and the fill is cut down to whole units: half the price gives 78, and
  // 0.999 gives 155.8 and so 155. Three times the price still fills only 156.
  for (const Case& c : cases) {
    Field f;
    Global& global = f.global;
    // bread selects the price the bar measures against, so m is set as a share of arraybreadev[3].
    global.bread = 3;
    global.m = arraybreadev[3] * c.share;
    f.g.host.frames(1);
    const o_player& baker = *f.w().first<o_player>();
    const auto bar = f.sprite_draws("spr_e");
    std::vector<SpriteDraw> fill, frame;
    // Both draws use spr_e; the fill is told apart by being a partial draw, cut to its width,
    // while the frame is drawn whole.
    for (const SpriteDraw& d : bar) (d.part ? fill : frame).push_back(d);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].frame, 0);
    EXPECT_EQ(frame[0].x, 160);
    EXPECT_EQ(frame[0].y, baker.y - 32);
    ASSERT_EQ(fill.size(), c.width > 0 ? 1u : 0u) << c.share;
    if (fill.empty()) continue;
    EXPECT_EQ(fill[0].frame, 1);
    EXPECT_EQ(fill[0].left, 0);
    EXPECT_EQ(fill[0].top, 0);
    EXPECT_EQ(fill[0].width, c.width) << c.share;
    EXPECT_EQ(fill[0].height, 44);
    EXPECT_EQ(fill[0].x, 160);
    EXPECT_EQ(fill[0].y, baker.y - 32);
    EXPECT_EQ(fill[0].alpha, 1);
  }
}

// A press dips the baker by 10 units: its body is a trail of ten faint copies, each under its own
// overlay, and the overlay stands sharp on top where the baker now is.
TEST(PlayField, BakerDipBlursTheBodyUnderASharpOverlay) {
  Field f;
  const o_player& baker = *f.w().first<o_player>();
  // The press is not released in this test, which is what holds the baker at the dip for the
  // second frame.
  f.g.host.press(240, 500);
  f.g.host.frames(1);
  ASSERT_EQ(baker.y, baker.yy + 10);
  const auto body = f.sprite_draws("spr_player");
  const auto overlay = f.sprite_draws("spr_non");
  ASSERT_EQ(body.size(), 10u);
  // One overlay for each of the ten body copies, then the sharp one. The loop below pairs only the
  // first ten, and back() is the eleventh.
  ASSERT_EQ(overlay.size(), 11u);
  for (size_t i = 0; i < body.size(); ++i) {
    EXPECT_NEAR(body[i].alpha, 0.2, 1e-12);
    EXPECT_EQ(overlay[i].y, body[i].y);
    EXPECT_EQ(overlay[i].frame, 0);
  }
  // The trail begins at the resting height yy, where the baker stood before the press.
  EXPECT_NEAR(body.front().y, baker.yy, 1e-9);
  EXPECT_EQ(overlay.back().y, baker.y);
  EXPECT_EQ(overlay.back().alpha, 1);
  // Held still at the dip, it is drawn once, plainly.
  f.g.host.frames(1);
  EXPECT_EQ(f.sprite_draws("spr_player").size(), 1u);
}

TEST(PlayField, BakerWearsTheSkinOfTheSave) {
  const std::string dir = ::testing::TempDir() + "field_skinh";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game starts on the folder.
  std::ofstream(dir + "/bread.ini") << "[sys]\nskinh=4\n";
  Field f(dir);
  const o_player& baker = *f.w().first<o_player>();
  EXPECT_EQ(baker.image_index, 4);
  EXPECT_EQ(baker.image_speed, 0);
  EXPECT_EQ(baker.yy, baker.y);
  std::filesystem::remove_all(dir);
}

// --- thrown breads ---------------------------------------------------------------------------

TEST(PlayField, ThrownBreadIsGoneAfter120FramesEvenInTheAir) {
  Field f;
  Global& global = f.global;
  // Read before the bread is created, because creating one adds 1 to fish at once.
  const double fish = global.fish;
  auto* p = f.w().create<o_p>(240, 300);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(global.fish, fish + 1);
  EXPECT_GE(p->direction(), 45);
  EXPECT_LE(p->direction(), 135);
  EXPECT_GE(p->speed(), 5);
  EXPECT_LE(p->speed(), 16);
  // The pointer must not be used once the bread is gone, so its end is checked by looking up the
  // id.
  const uint64_t id = p->id();
  // Without gravity or speed the bread hangs at y 300, so only its age can end it: still there
  // after 119 frames, gone after 120.
  p->gravity = 0;
  p->set_speed(0);
  f.g.host.frames(119);
  ASSERT_NE(f.w().find(id), nullptr);
  f.g.host.frames(1);
  EXPECT_EQ(f.w().find(id), nullptr);
}

TEST(PlayField, ThrownBreadEndsOnceBelowTheCounter) {
  Field f;
  auto* p = f.w().create<o_p>(240, 570);
  const uint64_t id = p->id();
  p->gravity = 0;
  // Direction 270 points down the screen, where y grows.
  p->set_direction(270);
  p->set_speed(10);
  // The step tests the height before the motion is applied, so the frame that carries the bread
  // from 570 to 580 does not end it; the next step does.
  f.g.host.frames(1);  // moves to 580 after its step
  ASSERT_NE(f.w().find(id), nullptr);
  f.g.host.frames(1);
  EXPECT_EQ(f.w().find(id), nullptr);
}

TEST(PlayField, ThrownBreadSpinsByItsSpeedAndBlursItsTurn) {
  Field f;
  auto* p = f.w().create<o_p>(240, 300);
  p->gravity = 0;
  p->set_direction(90);
  p->set_speed(10);
  p->image_angle = 0;
  f.g.host.frames(1);
  // The turn per frame equals the speed, so 10 units a frame adds 10 degrees.
  EXPECT_EQ(p->image_angle, 10);
  // 10 units up and 10 degrees: ten copies at a fifth of its alpha.
  const auto d = f.sprite_draws("spr_p");
  ASSERT_EQ(d.size(), 10u);
  for (const SpriteDraw& c : d) EXPECT_NEAR(c.alpha, 0.2, 1e-12);
  EXPECT_NEAR(d.front().y, 300, 1e-9);
  // The trail starts at the old height, 300, with rotation 20, beyond the 10 degrees the bread has
  // now turned to.
  EXPECT_NEAR(d.front().rotation, 20, 1e-9);
}

// --- customers -------------------------------------------------------------------------------

TEST(PlayField, CustomerTakesThreeBreadsOrNoneFromTwo) {
  // Breads are taken three at a time or not at all: 7 leaves 4, and 2 stays 2. A customer who was
  // served shows a bag scale of 0.2 after the first frame.
  struct Case {
    double fish;
    double fish_after;
    double bag;
  } cases[] = {{3, 0, 0.2}, {7, 4, 0.2}, {2, 2, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    Field f;
    Global& global = f.global;
    auto* h = f.w().create<o_human>(687, 750);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->direction(), 180);
    EXPECT_EQ(h->image_xscale, 1);
    // Makes the alarm fire in the very next frame, so the test need not wait for the one set at
    // creation.
    h->alarm[0] = 1;
    global.fish = c.fish;
    f.g.host.frames(1);
    EXPECT_EQ(global.fish, c.fish_after) << c.fish;
    EXPECT_NEAR(h->a, c.bag, 1e-12) << c.fish;
    // The bag is drawn in the same frame: 17 units left of a customer walking left.
    const auto bag = f.bag_of(*h);
    // Holds for unserved customers too: their bag is still drawn, at scale 0.
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag[0].x, h->x - 17);
    EXPECT_EQ(bag[0].y, h->y);
    EXPECT_NEAR(bag[0].xscale, c.bag, 1e-12);
    EXPECT_NEAR(bag[0].yscale, c.bag, 1e-12);
    if (c.bag == 0) {
      EXPECT_GE(h->alarm[0], -1);  // retried in 0 to 10 frames, or never
      EXPECT_LE(h->alarm[0], 10);
    }
  }
}

TEST(PlayField, CustomerBagGrowsToFullSizeAndStays) {
  Field f;
  Global& global = f.global;
  // A customer created at the left end walks right and is mirrored by a negative image_xscale; one
  // created at the right end walks left unmirrored.
  auto* h = f.w().create<o_human>(-207, 750);
  EXPECT_EQ(h->direction(), 0);
  EXPECT_EQ(h->image_xscale, -1);
  EXPECT_GE(h->image_yscale, 0.8);
  EXPECT_LE(h->image_yscale, 1);
  h->alarm[0] = 1;
  global.fish = 3;
  f.g.host.frames(1);
  EXPECT_NEAR(h->a, 0.2, 1e-12);
  // The remaining 0.8 must be covered within these 8 frames; the 5 after them show that growth
  // stops at 1.
  f.g.host.frames(8);
  EXPECT_NEAR(h->a, 1, 1e-9);
  f.g.host.frames(5);
  EXPECT_NEAR(h->a, 1, 1e-9);
  const auto bag = f.bag_of(*h);
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].x, h->x - 15);  // walking right, mirrored
  EXPECT_NEAR(bag[0].xscale, -h->a, 1e-12);
}

// A retry of 0 frames never fires: that customer stays empty-handed whatever is thrown later.
TEST(PlayField, CustomerWhoseRetryIsZeroNeverTakesAny) {
  Field f;
  Global& global = f.global;
  std::vector<o_human*> walkers;
  // The retry delay varies, so many customers are needed for one run to contain both those who got
  // 0 and those who got a later frame. The two assertions below stop the test if either group is
  // empty.
  for (int i = 0; i < 120; ++i) {
    auto* h = f.w().create<o_human>(687, 750);
    // Standing still keeps them from walking off the field, as the raw pointers in walkers are
    // used for 13 more frames.
    h->set_speed(0);
    h->alarm[0] = 1;
    walkers.push_back(h);
  }
  // One short of the three a customer takes, so each of them is refused and draws a retry.
  global.fish = 2;
  f.g.host.frames(1);
  std::vector<o_human*> given_up, waiting;
  // An alarm above 0 is still counting down to another try; at 0 or below it will not fire again.
  for (o_human* h : walkers) (h->alarm[0] > 0 ? waiting : given_up).push_back(h);
  ASSERT_FALSE(given_up.empty());
  ASSERT_FALSE(waiting.empty());
  global.fish = 1e6;
  // Longer than the longest retry of 10 frames, with far more breads than the 360 that 120
  // customers could take.
  f.g.host.frames(12);
  for (o_human* h : given_up) EXPECT_EQ(h->a, 0);
  for (o_human* h : waiting) EXPECT_GT(h->a, 0);
}

TEST(PlayField, CustomerLeavesPastEitherEnd) {
  Field f;
  auto* left = f.w().create<o_human>(-205, 750);
  auto* right = f.w().create<o_human>(685, 750);
  const uint64_t l = left->id(), r = right->id();
  // Both are turned outward, against the direction they get at creation, and at speed 5 they pass
  // from -205 to -210 and from 685 to 690.
  left->set_direction(180);
  right->set_direction(0);
  left->set_speed(5);
  right->set_speed(5);
  f.g.host.frames(2);  // past the end after the first motion, gone at the next step
  EXPECT_EQ(f.w().find(l), nullptr);
  EXPECT_EQ(f.w().find(r), nullptr);
}

// --- the giant bread -------------------------------------------------------------------------

TEST(PlayField, GiantBreadLivesLongerWithEachCardLevel) {
  struct Case {
    double s_0, s_4;
    // The cases fit 300 frames at s_0 = 1, plus 60 for each further level of s_0 and for each
    // level of s_4: s_0 = 8 and s_4 = 3 give 300 + 420 + 180 = 900.
    int frames;
  } cases[] = {{1, 0, 300}, {8, 3, 900}, {2, 1, 420}};
  for (const Case& c : cases) {
    Field f;
    Global& global = f.global;
    global.s_0 = c.s_0;
    global.s_4 = c.s_4;
    auto* b = f.w().create<o_bread_s0>(0, 0);
    ASSERT_NE(b, nullptr);
    const uint64_t id = b->id();
    // Stopping one frame short pins the exact length: the bread must still exist here and be gone
    // one frame later.
    f.g.host.frames(c.frames - 1);
    ASSERT_NE(f.w().find(id), nullptr) << c.s_0 << "," << c.s_4;
    f.g.host.frames(1);
    EXPECT_EQ(f.w().find(id), nullptr) << c.s_0 << "," << c.s_4;
  }
}

TEST(PlayField, GiantBreadJumpsAndFlashesAtEveryPressEvenUnderTheMenu) {
  Field f;
  Global& global = f.global;
  // At level 1 the bread lives 300 frames, well beyond the 32 this test runs, so the pointer stays
  // valid.
  global.s_0 = 1;
  auto* b = f.w().create<o_bread_s0>(0, 0);
  f.g.host.frames(30);
  EXPECT_NEAR(b->e, 0, 1e-9);  // faded in 20 frames, and no further
  // Set before the press, to show that the bread reacts whatever click holds.
  global.click = 1;
  f.g.host.press(240, 400);
  f.g.host.frames(1);
  EXPECT_EQ(b->x, -16);
  EXPECT_EQ(b->y, -16);
  EXPECT_NEAR(b->e, 0.95, 1e-12);  // set at the press, then one step of fading
  const auto flash = f.sprite_draws("spr_e_0");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_EQ(flash[0].mode, BlendMode::kAdd);
  EXPECT_EQ(flash[0].xscale, 480);
  EXPECT_EQ(flash[0].yscale, 750);
  EXPECT_NEAR(flash[0].alpha, 0.95, 1e-12);
  // The jump of 16 + 16 units blurs: ceil(22.6) copies.
  EXPECT_EQ(f.sprite_draws("spr_bread_s0").size(), 23u);
  f.g.host.release();
  f.g.host.frames(1);
  EXPECT_EQ(b->x, 0);
  EXPECT_EQ(b->y, 0);
  // The flash is drawn additively, so the mode has to be put back afterwards, or later draws would
  // be added to the screen as well.
  EXPECT_EQ(f.w().canvas().blend_mode(), BlendMode::kNormal);
}

// --- the still layers and the sparks ------------------------------------------------------------

TEST(PlayField, BackgroundAndBoundaryShowTheChosenBackground) {
  test::GameWorld g;
  Global& global = g.global;
  // Set before the room is entered, so that the layers find the chosen background when they are
  // created; Field would enter the room too early for this.
  global.back_h = 3;
  g.world().goto_room("play");
  g.host.frames(1);
  for (KindId k : {kind::o_back, kind::o_q}) {
    const Entity* e = g.world().first(k);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->image_index, 3);
    // With any other speed the picture would run on from the chosen index.
    EXPECT_EQ(e->image_speed, 0);
  }
}

TEST(PlayField, TutorialHintLeavesAfterSixtyTouches) {
  // The limit itself still shows the hint: at 60 it stays, and at 61 it is gone after one frame.
  for (double ck : {60.0, 61.0}) {
    Field f;
    Global& global = f.global;
    global.ck = ck;
    f.g.host.frames(1);
    EXPECT_EQ(f.w().count(kind::o_tu), ck > 60 ? 0 : 1) << ck;
  }
}

TEST(PlayField, DiceParticleFadesOutIn25Frames) {
  Field f;
  Entity* d = f.w().create(kind::o_dice, 100, 100);
  ASSERT_NE(d, nullptr);
  EXPECT_GE(d->speed(), 3);
  EXPECT_LE(d->speed(), 5);
  const uint64_t id = d->id();
  // The dice must last through frame 24 and be gone at frame 25, so a fade that is one frame off
  // in either direction fails.
  f.g.host.frames(24);
  ASSERT_NE(f.w().find(id), nullptr);
  f.g.host.frames(1);
  EXPECT_EQ(f.w().find(id), nullptr);
}

TEST(PlayField, SparkleEndsWithItsAnimation) {
  Field f;
  Entity* e = f.w().create(kind::o_e, 100, 100);
  ASSERT_NE(e, nullptr);
  // The frame counts below are worked out from this number; with no pictures the first wait would
  // be -1 frames.
  ASSERT_GT(e->frame_count(), 0);
  EXPECT_EQ(e->image_speed, 0.5);
  const uint64_t id = e->id();
  // At half a picture per frame each picture lasts two frames, so an animation of 5 pictures would
  // still be there after 9 frames and gone after 10.
  f.g.host.frames(2 * e->frame_count() - 1);
  ASSERT_NE(f.w().find(id), nullptr);
  f.g.host.frames(1);
  EXPECT_EQ(f.w().find(id), nullptr);
}

}  // namespace
}  // namespace bungeo
