#include <gtest/gtest.h>

#include <algorithm>

#include "runtime_fixture.h"

namespace bungeo::test {
namespace {

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& tag) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.rfind(tag + ":", 0) == 0) out.push_back(l.substr(tag.size() + 1));
  return out;
}

TEST(FrameOrder, OneEntityReceivesEveryPhaseInOrder) {
  RuntimeWorld w;
  Probe* a = w.make(0, 100, 100);
  a->sprite_index = 0;
  a->image_speed = 0;
  a->alarm[3] = 1;
  a->collide_with(1);
  w.make(1, 100, 100)->sprite_index = 0;
  w.log.clear();
  w.host->press(100, 100);
  w.host->key_back();
  w.frames(1);
  EXPECT_EQ(only(w.log, "a"), (std::vector<std::string>{"begin_step", "alarm3", "back", "press_on", "press_any",
                                                        "held_any", "step", "collision", "end_step", "draw"}));
}

TEST(Creation, NewEntityJoinsFromTheNextPhaseAndKeepsCreationPosition) {
  RuntimeWorld w;
  Probe* a = w.make(0, 0, 0);
  Probe* born = nullptr;
  a->step = [&](Probe& self) {
    if (born) return;
    born = static_cast<Probe*>(self.world().create(1, 50, 60));
    born->value = 7;  // the creator may set fields after the create handler ran
    born->set_hspeed(5);
  };
  w.log.clear();
  w.frames(1);
  // Created during step: create at once, no step that frame, but motion, end step and draw.
  EXPECT_EQ(only(w.log, "b"), (std::vector<std::string>{"create", "end_step", "draw"}));
  EXPECT_DOUBLE_EQ(born->x, 55);
  EXPECT_DOUBLE_EQ(born->xprevious, 50);  // where it was created
  EXPECT_DOUBLE_EQ(born->xstart, 50);
  EXPECT_EQ(born->value, 7);
  w.frames(1);
  EXPECT_DOUBLE_EQ(born->xprevious, 55);
}

TEST(Destruction, DestroyingInsideALoopOverItsKindSkipsTheDead) {
  RuntimeWorld w;
  std::vector<Probe*> bs;
  for (int i = 0; i < 4; ++i) bs.push_back(w.make(1, i, 0));
  std::vector<double> visited;
  w.world().each(1, [&](Entity& e) {
    visited.push_back(e.x);
    if (e.x == 0) bs[2]->destroy();           // a later one dies before its turn
    if (e.x == 1) e.destroy();                // the current one dies
    if (e.x == 3) e.world().create(1, 9, 0);  // a new one is not visited
  });
  EXPECT_EQ(visited, (std::vector<double>{0, 1, 3}));
  EXPECT_EQ(w.world().count(1), 3);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "b:destroy"), 2);
  // A destroyed entity gets nothing more, and is freed at the end of the frame.
  w.log.clear();
  w.frames(1);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "b:step"), 3);
  EXPECT_EQ(w.world().entities().size(), 3u);
}

TEST(Alarms, FireAsTheyGoFromOneToZeroAndMayRearm) {
  struct Case {
    double start;
    std::vector<long long> fires;  // frame numbers within 10 frames
  };
  const Case cases[] = {{1, {1}}, {3, {3}}, {0, {}}, {-1, {}}, {2.5, {3}}};
  for (const Case& c : cases) {
    RuntimeWorld w;
    Probe* a = w.make(0, 0, 0);
    std::vector<long long> fired;
    a->alarm[0] = c.start;
    a->alarmed = [&](Probe& self, int) { fired.push_back(self.world().frame_number()); };
    w.frames(10);
    EXPECT_EQ(fired, c.fires) << "start " << c.start;
  }
  RuntimeWorld w;
  Probe* a = w.make(0, 0, 0);
  std::vector<long long> fired;
  a->alarm[2] = 2;
  a->alarmed = [&](Probe& self, int n) {
    fired.push_back(self.world().frame_number());
    self.alarm[n] = 3;  // re-armed in its own handler
  };
  w.frames(9);
  EXPECT_EQ(fired, (std::vector<long long>{2, 5, 8}));
}

// An alarm armed during the alarm phase, by any handler of any entity, waits for the next frame.
TEST(Alarms, ArmedDuringTheAlarmPhaseFireNFramesLater) {
  {  // two alarms arming each other alternate exactly 3 frames apart
    RuntimeWorld w;
    Probe* a = w.make(0, 0, 0);
    std::vector<long long> fired;
    a->alarm[0] = 3;
    a->alarmed = [&](Probe& self, int n) {
      fired.push_back(self.world().frame_number());
      self.alarm[1 - n] = 3;
    };
    w.frames(100);
    ASSERT_EQ(fired.size(), 33u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 3 * static_cast<long long>(i + 1));
  }
  {  // a lower alarm re-arms a higher one that is due in the same frame
    RuntimeWorld w;
    Probe* a = w.make(0, 0, 0);
    std::vector<std::pair<long long, int>> fired;
    a->alarm[0] = 2;
    a->alarm[1] = 2;
    a->alarmed = [&](Probe& self, int n) {
      fired.emplace_back(self.world().frame_number(), n);
      if (n == 0) self.alarm[1] = 5;
    };
    w.frames(10);
    EXPECT_EQ(fired, (std::vector<std::pair<long long, int>>{{2, 0}, {7, 1}}));
  }
  {  // one entity arms an alarm of an entity after it in the same phase
    RuntimeWorld w;
    Probe* a = w.make(0, 0, 0);
    Probe* b = w.make(1, 0, 0);
    std::vector<long long> fired;
    a->alarm[0] = 1;
    a->alarmed = [&](Probe&, int) { b->alarm[4] = 4; };
    b->alarmed = [&](Probe& self, int) { fired.push_back(self.world().frame_number()); };
    w.frames(10);
    EXPECT_EQ(fired, (std::vector<long long>{5}));
  }
}

TEST(Collision, ReportedEveryFrameOfOverlapOnly) {
  RuntimeWorld w;
  Probe* a = w.make(0, 0, 100);
  a->sprite_index = 0;
  a->image_speed = 0;
  a->collide_with(1);
  a->set_hspeed(10);  // box 20 wide moving right 10 a frame
  Probe* b = w.make(1, 60, 100);
  b->sprite_index = 0;
  std::vector<long long> frames;
  a->collided = [&](Probe& self, Entity& other) {
    EXPECT_EQ(&other, b);
    frames.push_back(self.world().frame_number());
  };
  w.frames(12);
  // Overlap while |a.x - 60| < 20 after motion: x = 50, 60, 70 (frames 5, 6, 7).
  EXPECT_EQ(frames, (std::vector<long long>{5, 6, 7}));
}

TEST(Pointer, PressOnFollowsTheMaskPressAnywhereDoesNot) {
  struct Case {
    double px, py;
    bool on;
  };
  // The ring at (100, 100) spans 100..104 with a hollow centre; scaled by 10 it spans 100..140.
  const Case cases[] = {{100.5, 100.5, true}, {115, 125, false}, {135, 105, true}, {141, 101, false}, {99, 101, false}};
  for (const Case& c : cases) {
    RuntimeWorld w;
    Probe* a = w.make(0, 100, 100);
    a->sprite_index = 1;
    a->image_xscale = a->image_yscale = 10;
    w.host->press(c.px, c.py);
    w.frames(1);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:press_on"), c.on ? 1 : 0) << c.px << "," << c.py;
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:press_any"), 1);
  }
}

TEST(Pointer, PressSafeGroupMatchesItsMembersOnly) {
  RuntimeWorld w;
  w.make(0, 100, 100)->sprite_index = 0;  // kind 0 is not in the group
  EXPECT_FALSE(w.world().press_safe_at(100, 100));
  w.make(2, 300, 300)->sprite_index = 0;  // kind 2 is
  EXPECT_TRUE(w.world().press_safe_at(305, 295));
  EXPECT_FALSE(w.world().press_safe_at(330, 300));
}

TEST(Kinds, WritesReachEveryLiveEntityReadsTakeTheOldest) {
  RuntimeWorld w;
  Probe* first = w.make(1, 1, 0);
  Probe* second = w.make(1, 2, 0);
  w.world().each(1, [](Entity& e) { static_cast<Probe&>(e).value = 5; });
  EXPECT_EQ(first->value, 5);
  EXPECT_EQ(second->value, 5);
  EXPECT_EQ(w.world().first(1), first);
  first->destroy();
  EXPECT_EQ(w.world().first(1), second);
  second->destroy();
  EXPECT_EQ(w.world().first(1), nullptr);
  int n = 0;
  w.world().each(1, [&](Entity&) { ++n; });  // a write with none alive does nothing
  EXPECT_EQ(n, 0);
  EXPECT_EQ(w.world().count(1), 0);
}

// Each kind keeps its own list: a walk over one kind sees only it, in creation order, before and
// after the dead are reclaimed, whatever the other kinds did in between.
TEST(Kinds, AWalkOverAKindSeesOnlyItsOwnInCreationOrder) {
  RuntimeWorld w;
  std::vector<Probe*> made;
  for (int i = 0; i < 6; ++i) made.push_back(w.make(i % 2, i, 0));  // kinds 0, 1, 0, 1, ...
  auto xs = [&](KindId k) {
    std::vector<double> v;
    w.world().each(k, [&](Entity& e) { v.push_back(e.x); });
    return v;
  };
  EXPECT_EQ(xs(0), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(xs(1), (std::vector<double>{1, 3, 5}));
  made[2]->destroy();
  made[1]->destroy();
  w.frames(1);  // reclaims them
  w.make(0, 6, 0);
  EXPECT_EQ(xs(0), (std::vector<double>{0, 4, 6}));
  EXPECT_EQ(xs(1), (std::vector<double>{3, 5}));
  EXPECT_EQ(w.world().first(1), made[3]);
  EXPECT_EQ(xs(-1), std::vector<double>{});
  EXPECT_EQ(xs(99), std::vector<double>{});
}

// The fill figure counts each draw's area on the canvas: a box of 20 x 20 units in the open, one
// half off the left edge, one doubled in width, one turned (its whole quad).
TEST(Fill, CountsEachDrawsAreaOnTheCanvas) {
  struct Case {
    double x, xscale, angle;
    long long fill;
  };
  for (const Case& c : {Case{100, 1, 0, 400}, Case{0, 1, 0, 200}, Case{100, 2, 0, 800}, Case{100, 1, 30, 400}}) {
    RuntimeWorld one;
    Probe* p = one.make(0, c.x, 100);
    p->sprite_index = 0;
    p->image_speed = 0;
    p->image_xscale = c.xscale;
    p->image_angle = c.angle;
    one.frames(1);
    EXPECT_EQ(headless::blended_pixels(one.host->target(), one.host->sprites(), {}), c.fill)
        << "x " << c.x << ", x-scale " << c.xscale << ", turned " << c.angle;
  }
}

// Each sprite counts by its frame's trim rectangle, and a draw that a later opaque one hides whole
// counts nothing: the figure is what the window blends.
TEST(Fill, CountsTrimmedFramesAndNothingAnOpaqueDrawHides) {
  SpriteBank bank;
  SpriteInfo page{"page", "", 1, 480, 850, 1, 0, 0, {}, {}, {}, {1}, {}};
  SpriteInfo small{"small", "", 1, 40, 40, 1, 20, 20, {}, {}, {{10, 10, 30, 20}}, {}, {}};
  const int p = bank.add(page), s = bank.add(small);
  struct Case {
    const char* what;
    std::vector<SpriteDraw> draws;
    long long fill;
  };
  SpriteDraw at_rest{.sprite = s, .x = 100, .y = 100};
  SpriteDraw doubled{.sprite = s, .x = 100, .y = 100, .xscale = 2};
  SpriteDraw whole_page{.sprite = p};
  SpriteDraw faded_page{.sprite = p, .alpha = 0.5};
  for (const Case& c : {Case{"the trim rectangle", {at_rest}, 20 * 10}, Case{"scaled", {doubled}, 40 * 10},
                        Case{"under an opaque page", {at_rest, whole_page}, 480 * 850},
                        Case{"over it", {whole_page, at_rest}, 480 * 850 + 200},
                        Case{"under a faded page", {at_rest, faded_page}, 480 * 850 + 200}}) {
    headless::RecordingTarget t;
    for (const SpriteDraw& d : c.draws) t.sprite(d);
    EXPECT_EQ(headless::blended_pixels(t, bank, {}), c.fill) << c.what;
  }
}

TEST(Motion, GravityGoesIntoVelocityBeforePosition) {
  RuntimeWorld w;
  Probe* a = w.make(0, 0, 0);
  a->gravity = 0.5;  // downward by default (direction 270)
  w.frames(3);
  EXPECT_DOUBLE_EQ(a->vspeed(), 1.5);
  EXPECT_DOUBLE_EQ(a->y, 0.5 + 1.0 + 1.5);
  EXPECT_NEAR(a->direction(), 270, 1e-9);
}

TEST(Motion, NegativeSpeedMovesBackwardsAlongTheDirection) {
  RuntimeWorld w;
  Probe* a = w.make(0, 100, 100);
  a->set_direction(90);  // up
  a->set_speed(-2);
  w.frames(2);
  EXPECT_NEAR(a->y, 104, 1e-9);
  EXPECT_NEAR(a->x, 100, 1e-9);
  EXPECT_DOUBLE_EQ(a->speed(), -2);
  EXPECT_DOUBLE_EQ(a->direction(), 90);
}

TEST(Animation, EndFiresWhenTheLastFrameHasPlayed) {
  RuntimeWorld w;
  Probe* a = w.make(0, 100, 100);
  a->sprite_index = 0;  // 4 frames
  a->image_speed = 0.5;
  w.frames(7);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:animation_end"), 0);
  w.frames(1);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:animation_end"), 1);
  EXPECT_DOUBLE_EQ(a->image_index, 0);
}

TEST(Rooms, ChangeHappensAtTheEndOfTheFrameAfterDraw) {
  RuntimeWorld w;
  Probe* a = w.make(0, 0, 0);
  a->step = [](Probe& self) { self.world().goto_room("two"); };
  w.log.clear();
  w.frames(1);
  EXPECT_EQ(only(w.log, "a").back(), "draw");  // the old room finished its frame
  EXPECT_EQ(w.world().room(), "two");
  EXPECT_EQ(w.world().count(0), 0);
  EXPECT_EQ(w.world().count(3), 1);
  // Leaving a room runs no destroy handlers; the new room's entities are created then.
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:destroy"), 0);
  EXPECT_EQ(w.log.back(), "d:create");
}

TEST(Rooms, RestartSendsGameStartAgainAndEndStopsTheRun) {
  RuntimeWorld w;
  w.world().goto_room("two");
  w.frames(1);
  w.log.clear();
  w.world().first(3);
  w.world().restart_game();
  w.frames(1);
  EXPECT_EQ(w.world().room(), "one");
  w.world().end_game();
  EXPECT_FALSE(w.world().ended());
  w.frames(1);
  EXPECT_TRUE(w.world().ended());
}

TEST(Geometry, RotatedBoundingBoxCoversTheTurnedMask) {
  RuntimeWorld w;
  Probe* a = w.make(0, 100, 100);
  a->sprite_index = 0;  // 20 x 20 centred
  a->image_angle = 45;
  const Box b = a->bbox();
  EXPECT_NEAR(b.right - b.left, 20 * std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(a->contains_point(100, 113));   // inside the diamond
  EXPECT_FALSE(a->contains_point(112, 112));  // a corner of the unturned square
}

// A rectangle mask may reach beyond its picture on every side (the shop's carousels take presses
// over the whole screen); it scales with the entity like any mask.
TEST(Geometry, ARectangleMaskMayReachBeyondItsPicture) {
  RuntimeWorld w;
  SpriteInfo wide{"wide", "", 1, 20, 20, 1, 10, 10, {}, {}, {}, {}, {}};
  wide.mask = {Mask::Kind::kRect, -90, -40, 110, 60, {}};
  const int id = w.host->sprites().add(wide);
  Probe* a = w.make(0, 100, 100);
  a->sprite_index = id;
  EXPECT_TRUE(a->contains_point(1, 51));
  EXPECT_TRUE(a->contains_point(199, 149));
  EXPECT_FALSE(a->contains_point(200, 100));
  EXPECT_FALSE(a->contains_point(100, 49));
  a->image_xscale = a->image_yscale = 0.5;
  EXPECT_TRUE(a->contains_point(51, 76));
  EXPECT_FALSE(a->contains_point(49, 100));
}

}  // namespace
}  // namespace bungeo::test
