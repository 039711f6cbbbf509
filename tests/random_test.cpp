#include "engine/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace bungeo {
namespace {

// One seed plays the same game on every compiler: the generator maps the engine's raw numbers with
// code of its own, so these figures hold on every standard library.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
  Random r;
  r.set_fixed_seed(3);
  std::vector<double> whole;
  for (int i = 0; i < 4; ++i) whole.push_back(r.irandom(100));
  EXPECT_EQ(whole, (std::vector<double>{80, 8, 19, 81}));
  EXPECT_DOUBLE_EQ(r.random_range(-2, 5), 1.2302454933298264);
  EXPECT_DOUBLE_EQ(r.random_range(-2, 5), 4.6353589434191216);
  EXPECT_DOUBLE_EQ(r.random_range(-2, 5), 4.1311588975698079);
  EXPECT_EQ(r.irandom_range(-3, 3), -3);
}

TEST(Random, RangesIncludeBothEnds) {
  Random r;
  r.set_fixed_seed(7);
  bool seen[3] = {};
  for (int i = 0; i < 300; ++i) {
    const double v = r.irandom(2);
    ASSERT_TRUE(v == 0 || v == 1 || v == 2) << v;
    seen[static_cast<int>(v)] = true;
    const double f = r.random_range(5, 1);  // ends in either order
    ASSERT_GE(f, 1);
    ASSERT_LE(f, 5);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(r.random_range(4, 4), 4);
}

}  // namespace
}  // namespace bungeo
