// The announcement popups: the new-bread popup and what follows it, the strengthening result with
// its sparkles and roll, the skin-arrived popup and the bankbook payout popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "game_fixture.h"
#include "menu/o_ok.h"
#include "popups/o_bread_up.h"
#include "popups/o_breadshop_p.h"
#include "popups/popup_family.h"

namespace bungeo::test {
namespace {

// Creates the popups directly in a running headless game, steps it frame by frame and checks
// scale, alpha, drawn text, sounds and what is left once a popup has gone. The levels a popup
// shows are set in global before it is created, and a sheet it should hide is created before it as
// well. Popups hide the money panel and give it back at their end, which money() lets the tests
// see. Many frame counts are exact, and a tap uses up two frames of its own, so they have to be
// added up with the taps included.
struct Popups {
  GameWorld g;
  Global& global = g.global;
  Popups() {
    g.to_play();
    g.host.frames(2);
  }
  World& w() { return g.world(); }
  Entity* money() { return w().first(kind::o_money); }
  // Returns copies of the recorded text calls, so the caller can go through them without holding
  // on to the recorder's own list.
  std::vector<headless::RecordingTarget::Call> texts() {
    std::vector<headless::RecordingTarget::Call> out;
    for (const auto& c : g.host.target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kText) out.push_back(c);
    return out;
  }
  // Matches a whole drawn text, not a part of it. Expected strings are written with # for a line
  // break and converted before the comparison.
  bool drew_text(const std::string& s) {
    for (const auto& c : texts())
      if (c.text.text == hash_to_newlines(s)) return true;
    return false;
  }
  // Presses somewhere on the field, away from the menu button.
  void press_field() { g.host.tap(100, 200); }
};

TEST(UiPopups, TheNewBreadPopupHidesThePanelAndPlaysTheFanfare) {
  Popups t;
  Global& global = t.global;
  global.bread = 1;
  t.g.host.calls().take();
  auto* p = t.w().create<o_bread_p>(kPopupX, kPopupY);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 240);
  EXPECT_EQ(p->y, 280);
  // The popup takes its picture from global.bread, and a speed of 0 keeps it on that frame.
  EXPECT_EQ(p->image_index, 1);
  EXPECT_EQ(p->image_speed, 0);
  EXPECT_EQ(p->image_xscale, 0);
  EXPECT_EQ(t.money()->image_alpha, 0);
  const auto calls = t.g.host.calls().take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ads.load"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sound.play sound_Panpare"), calls.end());
  t.g.host.frames(31);
  // Each frame adds a tenth of what is missing to 1, so after n frames the scale is 1 - 0.9^n:
  // about 0.96 after 31.
  EXPECT_NEAR(p->image_xscale, 1 - std::pow(0.9, 31), 1e-9);
  EXPECT_EQ(p->image_yscale, p->image_xscale);
  EXPECT_TRUE(t.drew_text(arraybreadname[1]));
  EXPECT_TRUE(t.drew_text(arraybreadcont[1]));
  EXPECT_TRUE(t.drew_text("가격: 100원 -> 500원"));
}

// Large amounts have to come out digit by digit, with no exponent and no separators, as the
// nine-digit prices of level 55 show.
TEST(UiPopups, TheIncomeLineWritesWholeWon) {
  EXPECT_EQ(income_line(1), "가격: 100원 -> 500원");
  EXPECT_EQ(income_line(55), "가격: 330000000원 -> 350000000원");
}

TEST(UiPopups, ThePopupFamilyGlowTurnsAndStartsOver) {
  double angle = 0;
  EXPECT_NEAR(glow_step(angle), 3.6, 1e-12);
  // The angle starts at 0 and also ends there, so the loop steps before it tests. At a steady 3.6
  // a turn of 360 would take 100 frames; 357 means the later steps are smaller. The limit of 1000
  // ends the loop if the angle never returns to 0.
  int frames = 0;
  do {
    angle = glow_step(angle);
    ++frames;
  } while (angle != 0 && frames < 1000);
  EXPECT_EQ(frames, 357);
}

TEST(UiPopups, APressInTheFirstFramesClosesTheNewBreadPopupAtOnce) {
  Popups t;
  Global& global = t.global;
  global.bread = 3;
  t.g.host.calls().take();
  t.w().create<o_bread_p>(kPopupX, kPopupY);
  t.g.host.press(100, 200);
  t.g.host.frames(1);
  EXPECT_EQ(t.w().count(kind::o_bread_p), 0) << "still below 0.2: gone in the frame of the press";
  EXPECT_EQ(t.money()->image_alpha, 1);
  const auto calls = t.g.host.calls().take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sound.play sound_Panpare"), calls.end());
}

// The sheet's button does not exist yet when the popup appears, so hiding things once at creation
// would miss it; the popup has to hide it after the sheet has made it.
TEST(UiPopups, TheNewBreadPopupShrinksInEightFramesAndRestoresWhatItHid) {
  Popups t;
  Global& global = t.global;
  global.bread = 2;
  auto* sheet = t.w().create(kind::o_paper, 250, 400);
  auto* p = t.w().create<o_bread_p>(kPopupX, kPopupY);
  EXPECT_EQ(sheet->image_alpha, 0);
  t.g.host.frames(200);
  EXPECT_EQ(t.w().count(kind::o_ok), 1) << "the sheet made its button";
  t.g.host.frames(1);
  EXPECT_EQ(t.w().first(kind::o_ok)->image_alpha, 0) << "kept hidden while the popup is up";
  // Growth only creeps towards 1, so the scale is set to exactly 1 to give the shrink a known
  // start. At 0.1 a frame the eighth step brings it down to about 0.2.
  p->image_xscale = 1;
  t.g.host.press(100, 200);
  t.g.host.frames(1);  // the press sets des; the same end step shrinks to 0.9
  t.g.host.release();
  // Starts at 1 because the frame that handled the press has already shrunk the popup once.
  int frames = 1;
  while (t.w().count(kind::o_bread_p) > 0 && frames < 20) {
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(t.money()->image_alpha, 1);
  EXPECT_EQ(sheet->image_alpha, 1);
}

TEST(UiPopups, TheBackKeyDoesNothingToTheNewBreadPopup) {
  Popups t;
  Global& global = t.global;
  global.bread = 2;
  auto* p = t.w().create<o_bread_p>(kPopupX, kPopupY);
  t.g.host.key_back();
  t.g.host.frames(60);
  EXPECT_EQ(p->des, 0);
  EXPECT_TRUE(p->alive());
}

// The follow-up of a development, by the kind developed.
struct FollowUp {
  double bread;
  KindId kind;
  // Used in failure messages and in the printed parameter only.
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints it for the parameter; without it
// the struct would show up as raw bytes.
void PrintTo(const FollowUp& f, std::ostream* os) { *os << "bread " << f.bread << ": " << f.name; }

class UiPopupFollowUp : public ::testing::TestWithParam<FollowUp> {};

// The 40 frames let the popup grow well past the size at which a press removes it at once, so the
// follow-up is reached through the normal shrink.
TEST_P(UiPopupFollowUp, TheEndOfTheNewBreadPopupStartsItsFollowUp) {
  const FollowUp f = GetParam();
  Popups t;
  Global& global = t.global;
  global.bread = f.bread;
  t.w().create<o_bread_p>(kPopupX, kPopupY);
  t.g.host.frames(40);
  const KindId all[] = {kind::o_face, kind::o_ending_go, kind::o_ad};
  t.press_field();
  t.g.host.frames(10);
  EXPECT_EQ(t.w().count(kind::o_bread_p), 0);
  for (KindId k : all) {
    if (k != f.kind) {
      EXPECT_EQ(t.w().count(k), 0) << t.w().kind_info(k).name;
    }
  }
  // For o_ad only the absence of the other two kinds is checked, not its own count.
  if (f.kind != kind::o_ad) {
    EXPECT_EQ(t.w().count(f.kind), 1) << f.name;
  }
}

INSTANTIATE_TEST_SUITE_P(ByKind, UiPopupFollowUp,
                         ::testing::Values(FollowUp{5, kind::o_face, "o_face (the like prompt)"},
                                           FollowUp{55, kind::o_ending_go, "o_ending_go (the ending fade)"},
                                           FollowUp{7, kind::o_ad, "o_ad (the interstitial attempt)"}),
                         [](const auto& param_info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // level goes through int: 5 gives bread5, where to_string on the double
                           // would add a decimal point.
                           return "bread" + std::to_string(static_cast<int>(param_info.param.bread));
                         });

TEST(UiPopups, WithNoFollowUpBuiltTheNewBreadPopupStillEnds) {
  Popups t;
  Global& global = t.global;
  global.bread = 9;
  t.w().create<o_bread_p>(kPopupX, kPopupY);
  t.g.host.frames(40);
  t.press_field();
  t.g.host.frames(10);
  EXPECT_EQ(t.w().count(kind::o_bread_p), 0);
  EXPECT_EQ(t.money()->image_alpha, 1);
}

struct RollCase {
  // The roll: up to 49 succeeds, from 50 on fails. The cases below take both ends of each range.
  double a;
  bool success;
};

TEST(UiPopups, TheStrengtheningResultRevealsItsRoll) {
  for (const RollCase c : {RollCase{0, true}, RollCase{49, true}, RollCase{50, false}, RollCase{99, false}}) {
    Popups t;
    Global& global = t.global;
    global.bread = 4;
    auto* sheet = t.w().create(kind::o_paper, 250, 400);
    auto* up = t.w().create<o_bread_up>(kPopupX, kPopupY);
    // Replaces the popup's own roll before the reveal uses it, which makes the outcome certain.
    up->a = c.a;
    EXPECT_EQ(sheet->image_alpha, 0);
    EXPECT_EQ(t.money()->image_alpha, 0);
    EXPECT_EQ(up->image_blend, kBlack);
    EXPECT_EQ(up->image_alpha, 0);
    EXPECT_EQ(up->image_index, 4);
    t.g.host.frames(10);
    EXPECT_NEAR(up->image_alpha, 1, 1e-9) << "fully visible after 10 frames";
    // The suspense: the shake grows by 2 every 10 frames, the bread jumps around its home.
    EXPECT_EQ(up->go, 2);
    t.g.host.frames(100);
    EXPECT_EQ(up->go, 22);
    // The jump reaches at most half of go to either side: with go at 22 that is 11.
    EXPECT_LE(std::abs(up->x - up->xx), 11);
    EXPECT_LE(std::abs(up->y - up->yy), 11);
    // Adds up to 189 frames. go has risen 18 times by then, to 36, and the reveal comes where the
    // nineteenth rise would fall.
    t.g.host.frames(79);  // frame 189: still in suspense
    EXPECT_EQ(up->go, 36);
    EXPECT_EQ(up->image_blend, kBlack);
    t.g.host.frames(1);  // frame 190: the reveal
    EXPECT_EQ(up->x, up->xx);
    EXPECT_EQ(up->y, up->yy);
    EXPECT_EQ(up->image_blend, c.success ? kWhite : o_bread_up::kFailure) << c.a;
    EXPECT_EQ(t.w().count(kind::o_up_p), c.success ? 15 : 0) << c.a;
    bool roll_drawn = false;
    // The roll is drawn as plain text at the room's origin, so the position is compared too, to
    // tell it from other texts.
    for (const auto& d : t.texts())
      if (d.text.text == num_text(c.a) && d.text.x == 0 && d.text.y == 0) roll_drawn = true;
    EXPECT_TRUE(roll_drawn) << c.a;
    // Revealed, it no longer shakes.
    t.g.host.frames(5);
    EXPECT_EQ(up->x, up->xx);
    EXPECT_EQ(up->image_xscale, 1) << "the reveal changes no size";
    // The next press closes it in 10 frames and restores the sheet and the panel.
    t.press_field();
    EXPECT_EQ(up->des, 1);
    // The tap above took two frames, so these eight complete the ten.
    t.g.host.frames(8);
    EXPECT_EQ(t.w().count(kind::o_bread_up), 0);
    EXPECT_EQ(sheet->image_alpha, 1);
    EXPECT_EQ(t.money()->image_alpha, 1);
  }
}

// The press moves go straight to 36, the value it would otherwise reach at frame 180, so at most
// one more 10-frame interval is left. Before the reveal a press only does this; des stays 0.
TEST(UiPopups, APressDuringTheSuspenseHurriesTheRevealButDoesNotClose) {
  Popups t;
  auto* up = t.w().create<o_bread_up>(kPopupX, kPopupY);
  up->a = 30;
  t.g.host.frames(25);
  t.press_field();
  EXPECT_EQ(up->go, 36);
  EXPECT_EQ(up->des, 0);
  int frames = 0;
  while (up->image_blend == kBlack && frames < 20) {
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 10);
  EXPECT_EQ(up->image_blend, kWhite);
  EXPECT_EQ(t.w().count(kind::o_bread_up), 1);
  t.g.host.key_back();
  t.g.host.frames(3);
  EXPECT_EQ(up->des, 0) << "the back key does nothing to a popup";
}

// The speed is a whole number from 2 to 5 and serves as pixels and degrees per frame alike: at 3,
// 59 frames give 177 of each. The direction is left open, so the test measures the straight
// distance from the start.
TEST(UiPopups, TheStrengtheningSparkleFliesSpinsAndShrinksFor60Frames) {
  Popups t;
  Entity* s = t.w().create(kind::o_up_p, 224, 390);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->image_xscale, 3);
  EXPECT_GE(s->speed(), 2);
  EXPECT_LE(s->speed(), 5);
  EXPECT_EQ(s->speed(), std::floor(s->speed()));
  t.g.host.frames(59);
  ASSERT_TRUE(s->alive());
  EXPECT_NEAR(s->image_angle, 59 * s->speed(), 1e-9);
  EXPECT_NEAR(std::hypot(s->x - 224, s->y - 390), 59 * s->speed(), 1e-6);
  t.g.host.frames(1);
  EXPECT_EQ(t.w().count(kind::o_up_p), 0);
}

TEST(UiPopups, TheSkinPopupHidesTheMoneyPanelAndSaysWhereToWearIt) {
  Popups t;
  auto* p = t.w().create<o_skin_p>(240, 390);
  EXPECT_EQ(p->image_index, 1);
  EXPECT_EQ(t.money()->image_alpha, 0);
  t.g.host.frames(40);
  EXPECT_TRUE(t.drew_text("스킨이 도착했습니다!#도감에서 스킨을 적용시켜보세요"));
  t.press_field();
  t.g.host.frames(10);
  EXPECT_EQ(t.w().count(kind::o_skin_p), 0);
  EXPECT_EQ(t.money()->image_alpha, 1);
}

TEST(UiPopups, ThePayoutPopupIgnoresEarlyPressesAndNarrowsSideways) {
  Popups t;
  Global& global = t.global;
  // The popup shows the payout times 100, so 2250 is drawn as 225000.
  global.bread = 2;    // 25 a bread
  global.breadch = 3;  // three stores: 25 x 3 x 30 = 2250
  auto* p = t.w().create<o_breadshop_p>(240, 400);
  // With 1 - 0.9^n, 11 frames give about 0.686 and 12 give about 0.718. The first press therefore
  // falls just short of 0.7, and the single frame after it passes the limit.
  t.g.host.frames(9);
  t.press_field();  // two more frames: 11 frames of growth, not yet past 0.7
  EXPECT_LT(p->image_xscale, 0.7);
  EXPECT_EQ(p->des, 0);
  EXPECT_FALSE(t.drew_text("225000원"));
  t.g.host.frames(1);
  EXPECT_GT(p->image_xscale, 0.7);
  EXPECT_TRUE(t.drew_text("225000원"));
  t.press_field();
  EXPECT_EQ(p->des, 1);
  EXPECT_FALSE(t.drew_text("225000원")) << "the amount goes as the popup starts closing";
  // Taken after closing has begun, so the next frame shows that the height stays the same while
  // the popup narrows.
  const double height = p->image_yscale;
  t.g.host.frames(1);
  EXPECT_EQ(p->image_yscale, height);
  t.g.host.frames(10);
  EXPECT_EQ(t.w().count(kind::o_breadshop_p), 0);
}

}  // namespace
}  // namespace bungeo::test
