#include "core/economy.h"

#include <algorithm>

namespace bungeo {
namespace {

// Every table but arraybreadm without its last entry, which the build computes from the price of
// the last development. Some entries look odd and are meant so: promotion levels 20 and 21 cost
// the same, promotion 27 costs eight times promotion 28, chain store 7 is cheaper than chain
// store 6, and auto-click 10 jumps to the price of developing bread 39.

// The price tables keep the rows they were typed in (ten incomes to a row), so that an entry is
// easy to find by its index.
// clang-format off
constexpr std::array<double, kBreadKinds> kIncome{
    1,       5,       25,      130,     380,     1100,    1500,    2100,    2800,    3700,
    5000,    6800,    9200,    12000,   17000,   23000,   31000,   41000,   56000,   75000,
    100000,  140000,  160000,  170000,  190000,  210000,  230000,  250000,  280000,  310000,
    340000,  370000,  410000,  450000,  490000,  540000,  600000,  660000,  720000,  800000,
    880000,  960000,  1100000, 1200000, 1300000, 1400000, 1600000, 1700000, 1900000, 2100000,
    2300000, 2500000, 2700000, 3000000, 3300000, 3500000};

constexpr std::array<double, kBreadKinds - 1> kDevelop{
    25,          175,         1225,        7875,        26250,        94500,
    159500,      258300,      387500,      653900,      1412000,      2384000,
    3861000,     8688000,     17590000,    31670000,    53440000,     86570000,
    136400000,   210400000,   319500000,   479200000,   661400000,    848700000,
    1067000000,  1320000000,  1614000000,  1953000000,  2343000000,   2792000000,
    3308000000,  3899000000,  4574000000,  5346000000,  6227000000,   7230000000,
    8372000000,  9669000000,  11140000000, 13090000000, 15320000000,  17860000000,
    20760000000, 24060000000, 27820000000, 32080000000, 36910000000,  42400000000,
    48610000000, 55640000000, 63580000000, 72560000000, 82710000000,  94150000000,
    107100000000};

constexpr std::array<double, 31> kPromotion{
    100,        500,        1000,        3000,        5000,        10000,      15000,
    30000,      50000,      100000,      150000,      300000,      500000,     1000000,
    1500000,    3000000,    18000000,    32000000,    60000000,    100000000,  300000000,
    300000000,  800000000,  1000000000,  1500000000,  3000000000,  5000000000, 80000000000,
    10000000000, 30000000000, 50000000000};

constexpr std::array<double, 11> kAutoClick{
    1000, 5000, 10000, 30000, 50000, 300000, 1500000, 5000000, 15000000, 50000000, 11140000000};

constexpr std::array<double, 15> kChainStore{
    1000,     5000,      15000,      50000,      100000,      1000000,     5000000,    1500000,
    5000000,  10000000,  100000000,  2343000000, 5346000000,  11140000000, 27820000000};

constexpr std::array<double, 8> kBlessing{
    1000000,    848700000,  1014000000, 1614000000,
    2614000000, 5614000000, 8614000000, 10614000000};

constexpr std::array<double, 10> kLuckyDice{
    31670000,  53440000,  86570000,  136400000, 210400000,
    319500000, 479200000, 661400000, 848700000, 1067000000};

constexpr std::array<double, 3> kGrowth{6227000000, 7230000000, 8372000000};

constexpr std::array<double, 8> kDelivery{
    1000000,   5000000,   15000000,   50000000,
    150000000, 950000000, 5550000000, 9550000000};

constexpr std::array<double, 3> kRainbow{150000000, 500000000, 1000000000};

constexpr std::array<double, 12> kSkin{
    100000,    500000,     1000000,     5000000,    10000000,    50000000,
    100000000, 500000000,  1000000000,  5000000000, 10000000000, 50000000000};
// clang-format on

// The product is exact in a double, so the computed cap and kCeiling are the same number.
static_assert(kDevelop[static_cast<std::size_t>(kBreadmax)] * 30 == kCeiling);

// Copies the fixed prices and puts the cap after them.
template <std::size_t N, std::size_t M>
void fill_price_table(std::array<double, N>& table, const std::array<double, M>& prices, double cap) {
  static_assert(M + 1 == N, "a price table is its prices plus the cap");
  std::copy(prices.begin(), prices.end(), table.begin());
  table[M] = cap;
}

}  // namespace

void build_economy_tables() {
  arraybreadm = kIncome;

  // The cap is read from the development table once entries 0 to 54 stand in it.
  std::copy(kDevelop.begin(), kDevelop.end(), arraybreadev.begin());
  const double cap = arraybreadev[static_cast<std::size_t>(kBreadmax)] * 30;
  arraybreadev[kDevelop.size()] = cap;

  fill_price_table(arraybreadmp, kPromotion, cap);
  fill_price_table(arraybreaalba, kAutoClick, cap);
  fill_price_table(arraybreadch, kChainStore, cap);
  fill_price_table(arrays0, kBlessing, cap);
  fill_price_table(arrays1, kLuckyDice, cap);
  fill_price_table(arrays2, kGrowth, cap);
  fill_price_table(arrays3, kDelivery, cap);
  fill_price_table(arrays4, kRainbow, cap);
  fill_price_table(arrayskin, kSkin, cap);

  for (std::size_t kind = 0; kind < kBreadKinds; ++kind) {
    arraybreadname[kind] = std::string(bread_name(kind));
    arraybreadcont[kind] = bread_description(kind);
  }
}

}  // namespace bungeo
