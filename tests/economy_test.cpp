/*
 * Pins the game's number and text tables to known values and checks the record that holds a
 * player's progress. The price tables are tested from several sides: their lengths, their shared
 * last entry, chosen entries, and two sums over each whole table. The names and descriptions are
 * tested against the ratings and remarks they are put together from. The later tests walk the
 * record through its field table and its save keys, then run two worlds side by side to show that
 * each has its own record. A deliberate change to a table entry therefore has to be made here too,
 * in its sums and perhaps in a chosen entry.
 */
#include "core/economy.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game_state.h"
#include "core/kinds.h"
#include "game_fixture.h"

namespace bungeo {
namespace {

class EconomyTest : public ::testing::Test {};

struct NamedTable {
  const char* name;
  std::span<const double> table;
};

// The income table arraybreadm is left out because it does not end at the ceiling: its last entry
// is 3500000. The name travels with each table so that a failure inside a loop says which one it
// was.
std::vector<NamedTable> price_tables() {
  return {{"arraybreadev", arraybreadev}, {"arraybreadmp", arraybreadmp}, {"arraybreaalba", arraybreaalba},
          {"arraybreadch", arraybreadch}, {"arrays0", arrays0},           {"arrays1", arrays1},
          {"arrays2", arrays2},           {"arrays3", arrays3},           {"arrays4", arrays4},
          {"arrayskin", arrayskin}};
}

// The tables indexed by bread kind, for income, development, name and description, share the
// length 56, for kinds 0 to 55. Other tests use one index for several of them, so these lengths
// must stay equal.
TEST_F(EconomyTest, TableSizesMatchTheLevelsTheyPrice) {
  EXPECT_EQ(arraybreadm.size(), 56u);
  EXPECT_EQ(arraybreadev.size(), 56u);
  EXPECT_EQ(arraybreadmp.size(), 32u);
  EXPECT_EQ(arraybreaalba.size(), 12u);
  EXPECT_EQ(arraybreadch.size(), 16u);
  EXPECT_EQ(arrays0.size(), 9u);
  EXPECT_EQ(arrays1.size(), 11u);
  EXPECT_EQ(arrays2.size(), 4u);
  EXPECT_EQ(arrays3.size(), 9u);
  EXPECT_EQ(arrays4.size(), 4u);
  EXPECT_EQ(arrayskin.size(), 13u);
  EXPECT_EQ(arraybreadname.size(), 56u);
  EXPECT_EQ(arraybreadcont.size(), 56u);
}

// Entry 54 holds 107100000000, and 30 times that is 3213000000000. These are whole numbers that a
// double holds exactly, so plain equality is right here.
TEST_F(EconomyTest, CeilingIsTheLastDevelopmentTimesThirty) {
  EXPECT_EQ(kBreadmax, 54);
  EXPECT_EQ(kCeiling, 3213000000000.0);
  EXPECT_EQ(ceiling(), kCeiling);
  // kBreadmax is 54 although the table has 56 entries: entry 55 is the closing one and holds the
  // ceiling itself, so the ceiling is derived from the entry before it.
  EXPECT_EQ(arraybreadev[static_cast<std::size_t>(kBreadmax)], 107100000000.0);
  EXPECT_EQ(arraybreadev[54] * 30, kCeiling);
  // The settings panel's money cap is two thirds of the ceiling.
  EXPECT_EQ(arraybreadev[54] * 20, 2142000000000.0);
}

// The last entry of each table equals the ceiling, and the loop stops one short of it to show that
// the entries before it are positive and strictly smaller. A ceiling price in the middle of a
// table would fail.
TEST_F(EconomyTest, EveryPriceTableEndsAtTheCeilingAndOnlyThere) {
  for (const NamedTable& t : price_tables()) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.table.back(), kCeiling);
    for (std::size_t i = 0; i + 1 < t.table.size(); ++i) {
      EXPECT_GT(t.table[i], 0) << "entry " << i;
      EXPECT_LT(t.table[i], kCeiling) << "entry " << i;
    }
  }
}

// The prices do not always rise. In arraybreadmp entry 27 costs 80000000000 and entry 28 only
// 10000000000, entries 20 and 21 are equal, and arraybreadch drops from 5000000 to 1500000 and
// goes back up. These values are intended, so the tables must not be sorted or smoothed.
TEST_F(EconomyTest, SpotChecksIncludingTheOddEntries) {
  struct Case {
    const char* what;
    double got;
    double want;
  };
  const Case cases[] = {
      {"arraybreadm[0]", arraybreadm[0], 1},
      {"arraybreadm[4]", arraybreadm[4], 380},
      {"arraybreadm[21]", arraybreadm[21], 140000},
      {"arraybreadm[42]", arraybreadm[42], 1100000},
      {"arraybreadm[55]", arraybreadm[55], 3500000},
      {"arraybreadev[0]", arraybreadev[0], 25},
      {"arraybreadev[7]", arraybreadev[7], 258300},
      {"arraybreadev[38]", arraybreadev[38], 11140000000},
      {"arraybreadev[53]", arraybreadev[53], 94150000000},
      {"arraybreadmp[0]", arraybreadmp[0], 100},
      {"arraybreadmp[16]", arraybreadmp[16], 18000000},
      {"arraybreadmp[20]", arraybreadmp[20], 300000000},
      {"arraybreadmp[21]", arraybreadmp[21], 300000000},
      {"arraybreadmp[27]", arraybreadmp[27], 80000000000},
      {"arraybreadmp[28]", arraybreadmp[28], 10000000000},
      {"arraybreadmp[30]", arraybreadmp[30], 50000000000},
      {"arraybreaalba[0]", arraybreaalba[0], 1000},
      {"arraybreaalba[9]", arraybreaalba[9], 50000000},
      {"arraybreaalba[10]", arraybreaalba[10], 11140000000},
      {"arraybreadch[6]", arraybreadch[6], 5000000},
      {"arraybreadch[7]", arraybreadch[7], 1500000},
      {"arraybreadch[8]", arraybreadch[8], 5000000},
      {"arraybreadch[14]", arraybreadch[14], 27820000000},
      {"arrays0[0]", arrays0[0], 1000000},
      {"arrays0[1]", arrays0[1], 848700000},
      {"arrays0[7]", arrays0[7], 10614000000},
      {"arrays1[0]", arrays1[0], 31670000},
      {"arrays1[9]", arrays1[9], 1067000000},
      {"arrays2[0]", arrays2[0], 6227000000},
      {"arrays2[2]", arrays2[2], 8372000000},
      {"arrays3[5]", arrays3[5], 950000000},
      {"arrays3[7]", arrays3[7], 9550000000},
      {"arrays4[0]", arrays4[0], 150000000},
      {"arrays4[2]", arrays4[2], 1000000000},
      {"arrayskin[0]", arrayskin[0], 100000},
      {"arrayskin[11]", arrayskin[11], 50000000000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A plain and a position-weighted sum of every entry: a mistyped, missing or swapped entry
// anywhere changes one of them. Every partial sum is a whole number well below 2^53, so the
// sums are exact.
TEST_F(EconomyTest, WholeTablesMatchTheirChecksums) {
  struct Case {
    const char* name;
    std::span<const double> table;
    double sum;
    double weighted_sum;
  };
  const Case cases[] = {
      {"arraybreadm", arraybreadm, 39147741.0, 1838114806.0},
      {"arraybreadev", arraybreadev, 4041366804250.0, 220340486718200.0},
      {"arraybreadmp", arraybreadmp, 3395116664600.0, 108105920146100.0},
      {"arraybreaalba", arraybreaalba, 3224211896000.0, 38679227711000.0},
      {"arraybreadch", arraybreadch, 3259771671000.0, 52080172756000.0},
      {"arrays0", arrays0, 3243933700000.0, 29120160400000.0},
      {"arrays1", arrays1, 3216894280000.0, 35373866760000.0},
      {"arrays2", arrays2, 3234829000000.0, 12897803000000.0},
      {"arrays3", arrays3, 3229271000000.0, 29038956000000.0},
      {"arrays4", arrays4, 3214650000000.0, 12856150000000.0},
      {"arrayskin", arrayskin, 3279666600000.0, 42543074100000.0},
  };
  for (const Case& c : cases) {
    double sum = 0;
    double weighted = 0;
    for (std::size_t i = 0; i < c.table.size(); ++i) {
      sum += c.table[i];
      // Weights start at 1, so the first entry counts too. Swapping entries 0 and 4 of
      // arraybreadm, 1 and 380, leaves the plain sum alone, but their weighted share goes from 1 +
      // 5 * 380 = 1901 to 380 + 5 * 1 = 385.
      weighted += static_cast<double>(i + 1) * c.table[i];
    }
    EXPECT_EQ(sum, c.sum) << c.name;
    EXPECT_EQ(weighted, c.weighted_sum) << c.name;
  }
}

// Only these two tables are required to rise strictly. One loop bound serves both because they
// have the same length.
TEST_F(EconomyTest, IncomeAndDevelopmentGrowWithEveryKind) {
  for (std::size_t i = 1; i < arraybreadm.size(); ++i) {
    EXPECT_GT(arraybreadm[i], arraybreadm[i - 1]) << "arraybreadm[" << i << "]";
    EXPECT_GT(arraybreadev[i], arraybreadev[i - 1]) << "arraybreadev[" << i << "]";
  }
}

TEST_F(EconomyTest, TheTablesAreBuiltOnceAndNeverWritten) {
  // Every world reads the same tables, so that worlds can run side by side in threads.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(arraybreadev)>>);
  // The reference has to be stripped first: is_const_v is false for a reference type, even one
  // that refers to something const.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(arraybreadname)>>);
  EXPECT_EQ(arraybreadev[54], 107100000000.0);
  EXPECT_EQ(arraybreadmp[31], kCeiling);
  EXPECT_EQ(arrayskin[3], 5000000);
  EXPECT_EQ(arraybreadname[0], "붕어빵");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this prefix.
  EXPECT_EQ(arraybreadcont[55].rfind("맛★★★☆☆#혁신★★★★★#", 0), 0u);
}

TEST_F(EconomyTest, NamesInOrder) {
  struct Case {
    std::size_t kind;
    const char* name;
  };
  const Case cases[] = {{0, "붕어빵"},        {1, "크림붕어빵"},  {7, "스노우붕어브레드"}, {12, "붕어"},
                        {19, "콜라맛붕빵"},   {23, "핵폐기물빵"}, {26, "아귀빵"},          {38, "술취한붕어빵"},
                        {49, "붕어빵토스트"}, {52, "육지붕어"},   {54, "프루트맛붕어빵"},  {55, "오방색붕어빵"}};
  for (const Case& c : cases) EXPECT_EQ(arraybreadname[c.kind], c.name) << "kind " << c.kind;
  // A set drops duplicates, so 56 distinct names means that no two kinds share one.
  const std::set<std::string> distinct(arraybreadname.begin(), arraybreadname.end());
  EXPECT_EQ(distinct.size(), 56u);
}

TEST(RatingStarsTest, FilledThenEmpty) {
  const char* const want[] = {"☆☆☆☆☆", "★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"};
  for (int r = 0; r <= 5; ++r) EXPECT_EQ(rating_stars(r), want[r]) << "rating " << r;
}

// Splits a description on "#" into its displayed lines.
std::vector<std::string> lines_of(const std::string& text) {
  // Starting with one empty line means that a text without "#" gives one line, and a closing "#"
  // adds an empty last one. Going byte by byte cannot split a Korean letter, as no byte of a
  // multi-byte UTF-8 character equals "#".
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '#') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

TEST_F(EconomyTest, DescriptionsAreTasteInnovationAndARemark) {
  struct Case {
    std::size_t kind;
    const char* taste_line;
    const char* innovation_line;
  };
  const Case cases[] = {
      {0, "맛★☆☆☆☆", "혁신☆☆☆☆☆"},  {1, "맛★★☆☆☆", "혁신☆☆☆☆☆"},  {11, "맛☆☆☆☆☆", "혁신★★★★☆"},
      {12, "맛☆☆☆☆☆", "혁신★★★★★"}, {17, "맛☆☆☆☆☆", "혁신☆☆☆☆☆"}, {18, "맛★★★★★", "혁신★★★★★"},
      {29, "맛★☆☆☆☆", "혁신★☆☆☆☆"}, {31, "맛★★★☆☆", "혁신★★★★★"}, {38, "맛☆☆☆☆☆", "혁신★☆☆☆☆"},
      {47, "맛★★★★★", "혁신★★★★★"}, {53, "맛★★★★★", "혁신★★★★☆"}, {55, "맛★★★☆☆", "혁신★★★★★"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    const std::vector<std::string> lines = lines_of(arraybreadcont[c.kind]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.taste_line);
    EXPECT_EQ(lines[1], c.innovation_line);
    EXPECT_EQ(lines[2], bread_remark(c.kind));
  }
}

// Rebuilds the first two lines from the rating of each kind, so a rating and its printed stars
// cannot drift apart. The previous test fixes some of the stars as literals, which catches a wrong
// rating that both sides would share.
TEST_F(EconomyTest, EveryDescriptionMatchesItsRatingAndHasItsOwnRemark) {
  std::set<std::string> remarks;
  for (std::size_t kind = 0; kind < kBreadKinds; ++kind) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const BreadRating rating = bread_rating(kind);
    ASSERT_GE(rating.taste, 0);
    ASSERT_LE(rating.taste, 5);
    ASSERT_GE(rating.innovation, 0);
    ASSERT_LE(rating.innovation, 5);
    const std::vector<std::string> lines = lines_of(arraybreadcont[kind]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "맛" + rating_stars(rating.taste));
    EXPECT_EQ(lines[1], "혁신" + rating_stars(rating.innovation));
    EXPECT_FALSE(lines[2].empty());
    EXPECT_EQ(lines[2].find('#'), std::string::npos);
    // A remark used twice is stored once and leaves the set smaller than the number of kinds.
    remarks.insert(lines[2]);
    EXPECT_EQ(arraybreadname[kind], bread_name(kind));
  }
  EXPECT_EQ(remarks.size(), kBreadKinds);
}

TEST(GlobalTest, FreshRecordHoldsTheDefaults) {
  const Global g;
  for (const GlobalField& field : kGlobalFields) {
    // These three fields start at 1 and the rest at 0. A new field with another default has to be
    // added here.
    const bool is_one = field.name == "sound" || field.name == "nEngine" || field.name == "nBlurQuality";
    EXPECT_EQ(g.*field.member, is_one ? 1.0 : 0.0) << field.name;
  }
}

TEST(GlobalTest, ResetRestoresEveryField) {
  Global g;
  // The values count up from 7, so none equals a default of 0 or 1, and a field that reset()
  // skipped would show.
  double v = 7;
  for (const GlobalField& field : kGlobalFields) g.*field.member = v++;
  g.reset();
  for (const GlobalField& field : kGlobalFields) {
    EXPECT_EQ(g.*field.member, kGlobalDefaults.*field.member) << field.name;
  }
}

TEST(GlobalTest, FieldTableCoversEveryFieldOnce) {
  // Every member is a double, so the record's size counts its fields.
  EXPECT_EQ(sizeof(Global), kGlobalFields.size() * sizeof(double));
  Global g;
  // With the count already matched to the record's size, distinct addresses mean that no field is
  // listed twice in place of another one.
  std::set<const double*> addresses;
  std::set<std::string_view> names;
  for (const GlobalField& field : kGlobalFields) {
    addresses.insert(&(g.*field.member));
    names.insert(field.name);
  }
  EXPECT_EQ(addresses.size(), kGlobalFields.size());
  EXPECT_EQ(names.size(), kGlobalFields.size());

  std::vector<std::string_view> visited;
  // The visitor gets a reference and writes through it. The two fields read afterwards, and the
  // sum below, show that the 3 reached the record itself.
  g.for_each_field([&](std::string_view name, double& value) {
    visited.push_back(name);
    value = 3;
  });
  ASSERT_EQ(visited.size(), kGlobalFields.size());
  EXPECT_EQ(visited.front(), "m");
  EXPECT_EQ(visited.back(), "nBlurQuality");
  EXPECT_EQ(g.bait, 3);
  EXPECT_EQ(g.nEngine, 3);

  double sum = 0;
  // Reading through a const reference picks the const overload, which hands out values that cannot
  // be changed.
  const Global& cg = g;
  cg.for_each_field([&](std::string_view, const double& value) { sum += value; });
  EXPECT_EQ(sum, 3.0 * kGlobalFields.size());
}

// A key may differ from its member: "mp" stands for breadmp and "backh" for back_h. Saves are read
// by these keys, so renaming a member must leave its key alone.
TEST(GlobalTest, SaveKeysNameTheirFields) {
  struct Case {
    const char* key;
    double Global::*member;
    double default_value;
  };
  const Case cases[] = {
      {"m", &Global::m, 0},
      {"bread", &Global::bread, 0},
      {"mp", &Global::breadmp, 0},
      {"alba", &Global::breadalba, 0},
      {"ch", &Global::breadch, 0},
      {"s0", &Global::s_0, 0},
      {"s1", &Global::s_1, 0},
      {"s2", &Global::s_2, 0},
      {"s3", &Global::s_3, 0},
      {"s4", &Global::s_4, 0},
      {"skin", &Global::skin, 0},
      {"backh", &Global::back_h, 0},
      {"time", &Global::time, 0},
      {"ck", &Global::ck, 0},
      {"sound", &Global::sound, 1},
      {"url", &Global::url, 0},
      {"pish", &Global::pish, 0},
      {"bestpish", &Global::bestpish, 0},
      {"besttouch", &Global::besttouch, 0},
  };
  // Equal counts make the list complete: a saved field added without a line here fails.
  EXPECT_EQ(kSavedFields.size(), std::size(cases));
  for (const Case& c : cases) {
    const SavedField* field = find_saved_field(c.key);
    ASSERT_NE(field, nullptr) << c.key;
    EXPECT_TRUE(field->member == c.member) << c.key;
    EXPECT_EQ(field->default_value(), c.default_value) << c.key;
  }
  // "key" and "check" do appear in the save file, but they are not fields of the record. "breadmp"
  // is a member's name, while its key is "mp".
  for (const char* not_a_field : {"key", "skinh", "check", "cheat", "breadmp", ""}) {
    EXPECT_EQ(find_saved_field(not_a_field), nullptr) << not_a_field;
  }
}

// Changes the record of one world only, then finds the other still at its defaults.
TEST(GlobalTest, EachWorldReachesItsOwnRecordByItsShortName) {
  test::GameWorld a, b;
  Global& global = a.global;
  global.m = 25;
  global.sound = -1;
  EXPECT_EQ(global_of(a.world()).m, 25);
  const auto* start = static_cast<const GameEntity*>(a.world().first(kind::o_start));
  ASSERT_NE(start, nullptr);
  // Compares addresses, not values: an entity holding its own copy of the record would fail even
  // with equal contents.
  EXPECT_EQ(&start->global, &global);
  EXPECT_EQ(b.global.m, 0);
  EXPECT_EQ(b.global.sound, 1);
  global.reset();
  EXPECT_EQ(global.m, 0);
  EXPECT_EQ(global.sound, 1);
}

}  // namespace
}  // namespace bungeo
