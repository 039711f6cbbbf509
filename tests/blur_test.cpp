// Motion blur, read from the draw calls of a small world with one moving kind.
#include "render/blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "core/game_state.h"
#include "platform/headless/host.h"

namespace bungeo {
namespace {

// Moves by (dx, dy) and turns by `turn` in every step, tracking its rotation like a thrown bread.
class Mover final : public Entity {
 public:
  double dx = 0, dy = 0, turn = 0;
  bool overlay = false;  // draw with the baker's overlay variant
  double zz = 0;
  Blur blur;

  void on_create() override {
    set_sprite("body");
    nBlurCreate(*this, blur);
  }
  void on_begin_step() override { nBlurBeginStep(*this, blur); }
  void on_step() override {
    x += dx;
    y += dy;
    image_angle += turn;
  }
  void on_end_step() override { nBlurEndStep(*this, blur); }
  void on_draw(Canvas& c) override {
    if (overlay)
      nBlurDraw2(*this, blur, c, zz);
    else
      nBlurDraw(*this, blur, c);
  }
};

struct BlurWorld {
  std::shared_ptr<Global> record = std::make_shared<Global>();
  Global& global = *record;  // the world's record, where the effect's switches live
  std::unique_ptr<headless::Host> host;

  BlurWorld() {
    nBlurInit(global);
    GameDef def;
    def.record = record;
    def.kinds.push_back({"mover", [] { return std::make_unique<Mover>(); }, false});
    def.rooms = {{"one", {}}};
    SpriteBank bank;
    bank.add({"body", "", 1, 20, 20, 1, 10, 10, {}, {}, {}, {}, {}});
    bank.add({"spr_non", "", 2, 20, 20, 1, 10, 10, {}, {}, {}, {}, {}});
    host = std::make_unique<headless::Host>(std::move(def), headless::HostOptions{}, std::move(bank));
    host->start();
  }

  // One frame of a mover that starts at (100, 200) turned 30 degrees.
  Mover& run(double dx, double dy, double turn, bool overlay = false) {
    auto* m = static_cast<Mover*>(host->world().create(0, 100, 200));
    m->image_angle = 30;
    m->image_alpha = 0.5;
    m->dx = dx, m->dy = dy, m->turn = turn, m->overlay = overlay;
    host->frames(1);
    return *m;
  }
  std::vector<SpriteDraw> draws() const {
    std::vector<SpriteDraw> out;
    for (const auto& c : host->target().calls())
      if (c.type == headless::RecordingTarget::Call::Type::kSprite) out.push_back(c.sprite);
    return out;
  }
  int sprite(const char* name) { return host->world().sprite(name); }
};

struct TrailCase {
  const char* name;
  double dx, dy, turn;
  double quality;
  size_t copies;
  double copy_alpha;    // entity alpha 0.5 / (n / 2)
  double far_x, far_y;  // where the farthest copy stands
  double far_turn;      // rotation of the farthest copy beyond the current one
};

// ctest names the case by its name, not by a dump of its bytes.
void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class BlurTrail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(BlurTrail, DrawsCopiesFromTheFarthestToTheNearest) {
  const TrailCase& tc = GetParam();
  BlurWorld w;
  Global& global = w.global;
  global.nBlurQuality = tc.quality;
  Mover& m = w.run(tc.dx, tc.dy, tc.turn);
  const auto d = w.draws();
  ASSERT_EQ(d.size(), tc.copies);
  EXPECT_NEAR(d.front().x, tc.far_x, 1e-9);
  EXPECT_NEAR(d.front().y, tc.far_y, 1e-9);
  EXPECT_NEAR(d.front().rotation, m.image_angle + tc.far_turn, 1e-9);
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_NEAR(d[i].alpha, tc.copy_alpha, 1e-12) << i;
    EXPECT_EQ(d[i].sprite, w.sprite("body"));
  }
  // Evenly spaced, each one step nearer the current position than the one before, never on it.
  if (d.size() > 1) {
    const double sx = d[0].x - d[1].x, sy = d[0].y - d[1].y, sr = d[0].rotation - d[1].rotation;
    for (size_t i = 1; i + 1 < d.size(); ++i) {
      EXPECT_NEAR(d[i].x - d[i + 1].x, sx, 1e-9);
      EXPECT_NEAR(d[i].y - d[i + 1].y, sy, 1e-9);
      EXPECT_NEAR(d[i].rotation - d[i + 1].rotation, sr, 1e-9);
    }
  }
  const bool moved = std::hypot(tc.dx, tc.dy) / tc.quality > 0.5;
  if (moved) {
    EXPECT_FALSE(d.back().x == m.x && d.back().y == m.y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlurTrail,
    ::testing::Values(
        // 10 units and 10 degrees: copies 1 unit apart, turned 1..10 degrees further, at 0.2 of the alpha.
        TrailCase{"move_and_turn", 6, 8, 10, 1, 10, 0.5 * 0.2, 100, 200, 10},
        // A turn without movement fans all copies out on the spot, 2 degrees apart.
        TrailCase{"turn_on_the_spot", 0, 0, 30, 1, 15, 0.5 / 7.5, 100, 200, 30},
        // A turn against the clock fans the other way.
        TrailCase{"turn_back", 0, 0, -8, 1, 4, 0.5 / 2, 100, 200, -8},
        // A jump of 2000 units reaches only 1024 back.
        TrailCase{"jump_over_1024", 2000, 0, 0, 1, 1024, 0.5 / 512, 2100 - 1024, 200, 0},
        // A short move: one copy, on the previous position, with more than the entity's own alpha.
        TrailCase{"short_move", 0.8, 0, 0, 1, 1, 0.5 * 2.5, 100, 200, 0},
        // A fractional count: 3.5 units give 4 copies, the nearest half a unit away.
        TrailCase{"fraction", 0, 3.5, 0, 1, 4, 0.5 / 1.75, 100, 200, 0},
        // Rounding noise on a whole count adds no copy on the current position.
        TrailCase{"rounding_noise", 10 + 1e-12, 0, 0, 1, 10, 0.5 / 5, 100, 200, 0},
        // Quality 2 draws half as many copies over the same span.
        TrailCase{"quality_two", 10, 0, 0, 2, 5, 0.5 / 2.5, 100, 200, 0},
        // The turn dominates: 40 degrees over 4 units draws 20 copies.
        TrailCase{"turn_dominates", 4, 0, 40, 1, 20, 0.5 / 10, 100, 200, 40}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Blur, NearestCopyOfAFractionalTrailIsTheFractionOfAStepAway) {
  BlurWorld w;
  Mover& m = w.run(0, 3.5, 0);
  const auto d = w.draws();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_NEAR(d.back().y, m.y - 0.5, 1e-9);
}

TEST(Blur, StillOrSwitchedOffDrawsOncePlainly) {
  struct Case {
    double dx, turn, engine;
  } cases[] = {{0, 0, 1}, {0.3, 0.2, 1}, {10, 10, 0}, {10, 10, 0.5}};
  for (const Case& c : cases) {
    BlurWorld w;
    Global& global = w.global;
    global.nEngine = c.engine;
    Mover& m = w.run(c.dx, 0, c.turn);
    const auto d = w.draws();
    ASSERT_EQ(d.size(), 1u) << c.dx << " " << c.engine;
    EXPECT_EQ(d[0].x, m.x);
    EXPECT_EQ(d[0].rotation, m.image_angle);
    EXPECT_EQ(d[0].alpha, 0.5);
  }
}

TEST(Blur, OverlayOnEveryCopyAndSharpOnTop) {
  BlurWorld w;
  Mover& m = w.run(0, 10, 0, true);
  const auto d = w.draws();
  ASSERT_EQ(d.size(), 21u);
  for (size_t i = 0; i + 1 < d.size(); i += 2) {
    EXPECT_EQ(d[i].sprite, w.sprite("body"));
    EXPECT_EQ(d[i + 1].sprite, w.sprite("spr_non"));
    EXPECT_EQ(d[i + 1].x, d[i].x);
    EXPECT_EQ(d[i + 1].y, d[i].y);
    EXPECT_EQ(d[i + 1].alpha, d[i].alpha);
    EXPECT_NEAR(d[i].alpha, 0.1, 1e-12);
  }
  EXPECT_EQ(d.back().sprite, w.sprite("spr_non"));
  EXPECT_EQ(d.back().y, m.y);
  EXPECT_EQ(d.back().alpha, 0.5);
}

TEST(Blur, OverlayFrameFollowsIdleFlagAlsoWhenSwitchedOff) {
  for (double zz : {0.0, 1.0}) {
    BlurWorld w;
    Global& global = w.global;
    global.nEngine = 0;
    auto* m = static_cast<Mover*>(w.host->world().create(0, 100, 200));
    m->overlay = true, m->zz = zz, m->dy = 10;
    w.host->frames(1);
    const auto d = w.draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].sprite, w.sprite("body"));
    EXPECT_EQ(d[1].sprite, w.sprite("spr_non"));
    EXPECT_EQ(d[1].frame, static_cast<int>(zz));
    EXPECT_EQ(d[1].y, m->y);
  }
}

TEST(Blur, RotationIsForgottenAfterAFrameOfStillness) {
  BlurWorld w;
  Mover& m = w.run(0, 0, 10);
  EXPECT_EQ(w.draws().size(), 5u);
  m.turn = 0;
  w.host->frames(1);
  EXPECT_EQ(w.draws().size(), 1u);
}

}  // namespace
}  // namespace bungeo
