#include <gtest/gtest.h>

#include "engine/reals.h"

namespace bungeo {
namespace {

TEST(Numbers, MoneyTextGroupsDigitsOfHundredsOfWon) {
  struct Case {
    double m;
    const char* text;
  };
  const Case cases[] = {{0, "0"},           {0.005, "0"},         {1, "100"},
                        {9.99, "999"},      {12345.67, "1,234,567"}, {25, "2,500"},
                        {3213000000000, "321,300,000,000,000"},   {0.1 + 0.2, "30"}};
  for (const Case& c : cases) EXPECT_EQ(money_text(c.m), c.text) << c.m;
}

TEST(Numbers, NumbersInTextsAreWholeOrTwoDecimals) {
  EXPECT_EQ(num_text(5), "5");
  EXPECT_EQ(num_text(0.5), "0.50");
  EXPECT_EQ(num_text(1.0 / 60), "0.02");
  EXPECT_EQ(num_text(-3), "-3");
  EXPECT_EQ(num_text(2.345), "2.35");
  EXPECT_EQ(hundreds_text(25), "2500");
  EXPECT_EQ(hundreds_text(1.5), "1.5000");
}

TEST(Numbers, TolerantComparisons) {
  EXPECT_TRUE(real_eq(1, 1.000009));
  EXPECT_FALSE(real_eq(1, 1.00002));
  EXPECT_FALSE(real_lt(1, 1.000009));
  EXPECT_TRUE(real_lt(1, 1.0001));
  EXPECT_TRUE(real_ge(1, 1.000009));
  EXPECT_TRUE(real_le(1.000009, 1));
  // Six additions of 1/6 fall just short of 1 in binary, but count as 1 to the tolerant test.
  double a = 0;
  for (int i = 0; i < 6; ++i) a += 1.0 / 6;
  EXPECT_LT(a, 1.0);
  EXPECT_TRUE(real_eq(a, 1));
  EXPECT_TRUE(truthy(0.51));
  EXPECT_FALSE(truthy(0.5));
  EXPECT_EQ(hash_to_newlines("a#b#"), "a\nb\n");
}

TEST(Numbers, ExactTextReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3, 3213000000000.0, 12345678901234567.0, 8.7e15 + 0.5, -2.5, 1e-300}) {
    double back = 0;
    ASSERT_TRUE(parse_real(exact_text(v), back)) << exact_text(v);
    EXPECT_EQ(back, v);
  }
  double out = 42;
  for (const char* bad : {"", "abc", "1.5x", "nan", "inf", "1e999", "--1"}) {
    EXPECT_FALSE(parse_real(bad, out)) << bad;
    EXPECT_EQ(out, 42);
  }
}

}  // namespace
}  // namespace bungeo
