/*
 * Pins how doubles turn into text, how text turns back into doubles, and how far comparisons
 * forgive small errors, using tables of values with the exact strings expected. The display texts
 * are checked in one direction only, while exact_text and parse_real are checked as a pair: what
 * one writes, the other must read back as the same double. Results passed to parse_real are
 * preset, so a failed read can be seen to leave them alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/reals.h"

namespace bungeo {
namespace {

// Amounts are in hundreds of won, so 12345.67 shows as 1,234,567. Half a won (0.005) shows as 0,
// and the binary excess in 0.1 + 0.2 must not show either.
TEST(Numbers, MoneyTextGroupsDigitsOfHundredsOfWon) {
  struct Case {
    double m;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {0.005, "0"},
                        {1, "100"},
                        {9.99, "999"},
                        {12345.67, "1,234,567"},
                        {25, "2,500"},
                        {3213000000000, "321,300,000,000,000"},
                        {0.1 + 0.2, "30"}};
  for (const Case& c : cases) EXPECT_EQ(money_text(c.m), c.text) << c.m;
}

TEST(Numbers, NumbersInTextsAreWholeOrTwoDecimals) {
  EXPECT_EQ(num_text(5), "5");
  EXPECT_EQ(num_text(0.5), "0.50");
  EXPECT_EQ(num_text(1.0 / 60), "0.02");
  EXPECT_EQ(num_text(-3), "-3");
  EXPECT_EQ(num_text(2.345), "2.35");
  EXPECT_EQ(hundreds_text(25), "2500");
  // The expected text is the two-decimal form, 1.50, followed by 00, not the product 150.
  EXPECT_EQ(hundreds_text(1.5), "1.5000");
}

TEST(Numbers, TolerantComparisons) {
  EXPECT_TRUE(real_eq(1, 1.000009));
  EXPECT_FALSE(real_eq(1, 1.00002));
  // Values within the tolerance count as equal, so neither is less than the other; the allowed gap
  // lies between 0.000009 and 0.00002.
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
  // From 2^53 up doubles are at least 2 apart, so 12345678901234567 is already stored as
  // 12345678901234568. The text must return that stored double, compared without tolerance.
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

// The texts saves were written with before the game had its own digit writer: every build must
// write and read these same bytes, or a save from one build reads differently in the next.
TEST(Numbers, SavedTextsKeepTheirDigits) {
  struct Case {
    double v;
    const char* text;
  };
  // The shorter of the plain and exponent forms is expected, plain winning a tie: 100000 becomes
  // 1e+05, 120000 stays plain because 1.2e+05 is longer, and 0.001 ties with 1e-03.
  const Case cases[] = {{1e15, "1e+15"},
                        {0.1, "0.1"},
                        {100000, "1e+05"},
                        {120000, "120000"},
                        {100, "100"},
                        {2142000000000, "2.142e+12"},
                        {3213000000000, "3.213e+12"},
                        {-5e-06, "-5e-06"},
                        {-0.0, "-0"},
                        {0, "0"},
                        {85422167448.804, "85422167448.804"},  // a save key
                        {0.1 + 0.2, "0.30000000000000004"},
                        {1.0 / 3, "0.3333333333333333"},
                        {123456789012345680.0, "123456789012345680"},
                        {1e-7, "1e-07"},
                        {0.0001, "1e-04"},
                        {0.001, "0.001"},
                        {100000.5, "100000.5"},
                        {1e21, "1e+21"},
                        {5e-324, "5e-324"},
                        {1.7976931348623157e308, "1.7976931348623157e+308"},
                        {90817263, "90817263"}};
  for (const Case& c : cases) {
    EXPECT_EQ(exact_text(c.v), c.text) << c.text;
    double back = 42;
    ASSERT_TRUE(parse_real(c.text, back)) << c.text;
    EXPECT_EQ(back, c.v) << c.text;
    // -0.0 == 0 holds, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(back), std::signbit(c.v)) << c.text;
  }
  struct Read {
    const char* text;
    double v;
  };
  const Read reads[] = {{" 12\t", 12}, {"+5", 5},     {"1E5", 100000}, {".5", 0.5},
                        {"5.", 5},     {"-.5e1", -5}, {"00012", 12},   {"1e-310", 1e-310}};
  for (const Read& r : reads) {
    double back = 42;
    ASSERT_TRUE(parse_real(r.text, back)) << r.text;
    EXPECT_EQ(back, r.v) << r.text;
  }
  double out = 42;
  // 1e-400 is too small for a double and is refused, not read as 0, while the subnormal 1e-310
  // above is accepted.
  for (const char* bad : {"1e", "0x10", "1,5", "1_0", "1e-400", "-1e400", "1 2"}) {
    EXPECT_FALSE(parse_real(bad, out)) << bad;
    EXPECT_EQ(out, 42);
  }
}

}  // namespace
}  // namespace bungeo
