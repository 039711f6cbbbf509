// The collision test between masks: its quick rejections must give exactly the answers of testing
// every sample point, for the game's own bread against the field's boundary and for turned masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/headless/host.h"

namespace bungeo::test {
namespace {

class Thing final : public Entity {};

// The point-by-point test that the quick one must agree with: the same grid of sample points over
// the shared bounding box, each point tested against both masks.
bool overlaps_by_points(const Entity& a, const Entity& b) {
  if (!a.has_mask() || !b.has_mask()) return false;
  const Box p = a.bbox(), q = b.bbox();
  const double l = std::max(p.left, q.left), r = std::min(p.right, q.right);
  const double t = std::max(p.top, q.top), bt = std::min(p.bottom, q.bottom);
  if (l >= r || t >= bt) return false;
  const double sx = std::max(1.0, (r - l) / 64), sy = std::max(1.0, (bt - t) / 64);
  for (double py = t + sy / 2; py < bt; py += sy)
    for (double px = l + sx / 2; px < r; px += sx)
      if (a.contains_point(px, py) && b.contains_point(px, py)) return true;
  return false;
}

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDef def;
    def.kinds.push_back({"thing", [] { return std::make_unique<Thing>(); }, false});
    def.rooms = {{"field", {}}};
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load(BUNGEO_ASSETS_DIR, error)) << error;
    host = std::make_unique<headless::Host>(std::move(def), headless::HostOptions{}, std::move(bank));
    host->start();
    wall = host->world().create(0, 0, 0);
    wall->set_sprite("spr_q");
    bread = host->world().create(0, 0, 0);
    bread->set_sprite("spr_p");
    ASSERT_GE(wall->sprite_index, 0);
    ASSERT_GE(bread->sprite_index, 0);
  }

  // Every place and turn of the bread, both ways round; counts the touching cases.
  int compare_over_grid(double x0, double x1, double dx, double y0, double y1, double dy) {
    int touching = 0;
    for (double angle : {0.0, 7.5, 33.0, 45.0, 90.0, 161.0, 270.0, 333.3})
      for (double x = x0; x <= x1; x += dx)
        for (double y = y0; y <= y1; y += dy) {
          bread->x = x, bread->y = y, bread->image_angle = angle;
          const bool expected = overlaps_by_points(*bread, *wall);
          EXPECT_EQ(bread->overlaps(*wall), expected) << "bread at " << x << ", " << y << " turned " << angle;
          EXPECT_EQ(wall->overlaps(*bread), expected) << "wall against bread at " << x << ", " << y;
          touching += expected;
        }
    return touching;
  }

  std::unique_ptr<headless::Host> host;
  Entity* wall = nullptr;
  Entity* bread = nullptr;
};

TEST_F(CollisionTest, BreadAgainstTheBoundaryAgreesWithEveryPoint) {
  // The whole field coarsely, then the side walls finely, where the answers change.
  const int field = compare_over_grid(-40, 520, 23, -40, 890, 61);
  const int left = compare_over_grid(-10, 90, 3, 100, 700, 47);
  const int right = compare_over_grid(390, 490, 3, 100, 700, 47);
  EXPECT_GT(field, 0);
  EXPECT_GT(left + right, 0);
  EXPECT_LT(left + right, 2 * 8 * 34 * 13);  // and not everything touches
}

TEST_F(CollisionTest, TurnedAndScaledMasksAgreeWithEveryPoint) {
  // The boundary itself turned, shrunk and mirrored, so that both masks are alpha-tested off axis.
  for (double wall_angle : {0.0, 12.0, 130.0})
    for (double xs : {0.4, -0.5}) {
      wall->x = 240, wall->y = 300, wall->image_angle = wall_angle;
      wall->image_xscale = xs, wall->image_yscale = 0.45;
      bread->image_xscale = 1.5, bread->image_yscale = -0.75;
      // The grid must hold both answers, or agreeing everywhere would prove nothing.
      const int touching = compare_over_grid(0, 480, 17, 0, 700, 29);
      EXPECT_GT(touching, 0) << "wall turned " << wall_angle << ", x-scale " << xs;
      EXPECT_LT(touching, 8 * 29 * 25) << "wall turned " << wall_angle << ", x-scale " << xs;
    }
}

}  // namespace
}  // namespace bungeo::test
