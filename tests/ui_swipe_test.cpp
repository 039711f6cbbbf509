// The swipe tracker and the paging rule of the carousels.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "game_fixture.h"
#include "ui/carousel.h"
#include "ui/o_mouse.h"

namespace bungeo::test {
namespace {

// Drags happen on the field, away from the menu button.
constexpr double kY = 300;

// The world starts in the play room, and m points at the tracker living there, so each test can
// read mu, mo and xp directly after the frames it runs.
struct Swipe {
  GameWorld g;
  Global& global = g.global;
  o_mouse* m = nullptr;
  Swipe() {
    g.to_play();
    g.host.frames(2);
    m = g.world().first<o_mouse>();
  }
  // A drag of `d` units over `n` frames: the press, n - 1 frames of movement, then the release.
  void drag(double from, double d, int n) {
    // The release is only queued here: the caller has to run one more frame before the tracker
    // settles. With from 300, d -100 and n 5, the frames see 300, 275, 250, 225 and 200.
    g.host.press(from, kY);
    g.host.frames(1);
    for (int i = 1; i < n; ++i) {
      g.host.move(from + d * i / (n - 1), kY);
      g.host.frames(1);
    }
    g.host.release();
  }
};

TEST(UiSwipe, TheTrackerIsInThePlayRoomFromItsStart) {
  Swipe t;
  ASSERT_NE(t.m, nullptr);
  EXPECT_EQ(t.m->mu, 0);
}

TEST(UiSwipe, ATapWithoutMovementAddsNothing) {
  Swipe t;
  Global& global = t.global;
  t.g.host.tap(200, kY);
  t.g.host.frames(60);
  EXPECT_EQ(t.m->mu, 0);
  EXPECT_EQ(global.mouse, 0);
}

TEST(UiSwipe, ASlowDragSettlesWithItsGlide) {
  Swipe t;
  Global& global = t.global;
  t.drag(100, 100, 200);  // 100 units over 200 frames
  t.g.host.frames(1);
  // The release speed is distance over frames, 100 / 200 = 0.5, and each step keeps 29/30 of it,
  // so the check undoes one slowing.
  EXPECT_NEAR(t.m->xp * 30 / 29, 100.0 / 200, 1e-9) << "the release frame's step has already slowed it once";
  t.g.host.frames(2000);
  // The glide is a geometric sum, 0.5 * 30 = 15 on top of the dragged 100. That stays below the
  // 150 a page needs.
  EXPECT_NEAR(t.m->mu, 115, 1e-6);
  EXPECT_NEAR(global.mouse, 115, 1e-6);
  double page = 2;
  EXPECT_FALSE(turn_page(t.g.world(), page, 4));
  EXPECT_EQ(page, 2);
}

TEST(UiSwipe, TheLiveOffsetFollowsTheFingerButTurnsNoPage) {
  Swipe t;
  Global& global = t.global;
  t.g.host.press(100, kY);
  t.g.host.frames(1);
  t.g.host.move(400, kY);
  t.g.host.frames(1);
  EXPECT_EQ(t.m->mo, 300);
  EXPECT_EQ(global.mouse, 300);
  double page = 2;
  // While the finger is down the 300 sits in mo, and turn_page goes by mu, which is still 0.
  EXPECT_FALSE(turn_page(t.g.world(), page, 4));
  t.g.host.release();
  t.g.host.frames(1);
  // The release makes mu 300 plus a first glide step of 150. Even 450 turns only one page, because
  // the whole offset is consumed at once.
  EXPECT_TRUE(turn_page(t.g.world(), page, 4));
  EXPECT_EQ(page, 1) << "a settled offset to the right goes back";
  EXPECT_EQ(t.m->mu, 0);
}

TEST(UiSwipe, AReleaseInTheFrameOfItsPressIsADragOfOneFrame) {
  Swipe t;
  t.g.host.press(100, kY);
  t.g.host.release();
  t.g.host.frames(1);
  EXPECT_EQ(t.m->xp, 0) << "no division by zero";
  EXPECT_EQ(t.m->mu, 0);
  EXPECT_EQ(t.m->click, 0);
}

TEST(UiSwipe, AQuickShortDragTurnsAPageWhenItsGlideCrosses) {
  Swipe t;
  double page = 10;
  t.drag(300, -100, 5);  // 100 units to the left over 5 frames
  // Release frame: mu = -100 - 20; then -139.3, then -158.0.
  int turned_at = -1;
  // The first pass runs the release frame itself, since drag stops short of it. Only the third
  // value, about -158, lies beyond -150.
  for (int f = 1; f <= 3 && turned_at < 0; ++f) {
    t.g.host.frames(1);
    if (turn_page(t.g.world(), page, 55)) turned_at = f;
  }
  EXPECT_EQ(turned_at, 3);
  EXPECT_EQ(page, 11) << "one page forward";
  EXPECT_EQ(t.m->mu, 0);
}

TEST(UiSwipe, ALongFastFlingStopsOnTheLastPage) {
  Swipe t;
  double page = 0;
  reset_swipe(t.g.world());
  t.drag(460, -440, 3);
  // The speed outlives each page turn, so mu refills and crosses the limit again; the clamp has to
  // hold the page at 4.
  for (int f = 0; f < 300; ++f) {
    t.g.host.frames(1);
    turn_page(t.g.world(), page, 4);
  }
  EXPECT_EQ(page, 4);
}

// The first three numbers are the input, the rest the expected result. turned tells whether the
// page moved forward or back, not whether mu was consumed.
struct PageCase {
  const char* what;
  double mu, page, last;
  double page_after, mu_after;
  bool turned;
};

TEST(UiSwipe, ThePagingRule) {
  const PageCase cases[] = {
      {"to the right goes back", 151, 2, 4, 1, 0, true},
      {"to the left goes forward", -151, 2, 4, 3, 0, true},
      {"150 is not enough", 150, 2, 4, 2, 150, false},
      {"-150 is not enough", -150, 2, 4, 2, -150, false},
      {"past the first page is clamped, mu still consumed", 400, 0, 4, 0, 0, false},
      {"past the last page is clamped, mu still consumed", -400, 4, 4, 4, 0, false},
      {"the book's last page", -151, 55, 55, 55, 0, false},
      {"an index out of range is clamped", 0, 9, 4, 4, 0, false},
  };
  for (const PageCase& c : cases) {
    Swipe t;
    // Set directly with no frame run afterwards, so no glide shifts the exact 150 boundary.
    t.m->mu = c.mu;
    double page = c.page;
    EXPECT_EQ(turn_page(t.g.world(), page, c.last), c.turned) << c.what;
    EXPECT_EQ(page, c.page_after) << c.what;
    EXPECT_EQ(t.m->mu, c.mu_after) << c.what;
  }
}

TEST(UiSwipe, ACarouselStartsFromASettledOffsetOfZeroButAFlingGlidesOn) {
  Swipe t;
  Global& global = t.global;
  t.drag(300, 90, 3);
  t.g.host.frames(1);
  const double xp = t.m->xp;
  ASSERT_GT(xp, 0);
  reset_swipe(t.g.world());
  EXPECT_EQ(t.m->mu, 0);
  EXPECT_EQ(global.mouse, 0);
  EXPECT_EQ(t.m->xp, xp);
  // The kept speed, 90 / 3 * 29/30 = 29, is added to the cleared mu in this frame.
  t.g.host.frames(1);
  EXPECT_GT(t.m->mu, 0);
}

}  // namespace
}  // namespace bungeo::test
