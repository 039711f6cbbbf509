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

// The cap is the last development's price times 30: kCeiling.
constexpr double kCap = kDevelop[static_cast<std::size_t>(kBreadmax)] * 30;

// The fixed prices with the cap after them.
template <std::size_t N, std::size_t M>
constexpr std::array<double, N> price_table(const std::array<double, M>& prices) {
  static_assert(M + 1 == N, "a price table is its prices plus the cap");
  std::array<double, N> table{};
  std::copy(prices.begin(), prices.end(), table.begin());
  table[M] = kCap;
  return table;
}

template <class F>
std::array<std::string, kBreadKinds> text_table(F&& text) {
  std::array<std::string, kBreadKinds> table;
  for (std::size_t kind = 0; kind < kBreadKinds; ++kind) table[kind] = std::string(text(kind));
  return table;
}

}  // namespace

constinit const std::array<double, kBreadKinds> arraybreadm = kIncome;
constinit const std::array<double, kBreadKinds> arraybreadev = price_table<kBreadKinds>(kDevelop);
constinit const std::array<double, 32> arraybreadmp = price_table<32>(kPromotion);
constinit const std::array<double, 12> arraybreaalba = price_table<12>(kAutoClick);
constinit const std::array<double, 16> arraybreadch = price_table<16>(kChainStore);
constinit const std::array<double, 9> arrays0 = price_table<9>(kBlessing);
constinit const std::array<double, 11> arrays1 = price_table<11>(kLuckyDice);
constinit const std::array<double, 4> arrays2 = price_table<4>(kGrowth);
constinit const std::array<double, 9> arrays3 = price_table<9>(kDelivery);
constinit const std::array<double, 4> arrays4 = price_table<4>(kRainbow);
constinit const std::array<double, 13> arrayskin = price_table<13>(kSkin);
const std::array<std::string, kBreadKinds> arraybreadname = text_table(bread_name);
const std::array<std::string, kBreadKinds> arraybreadcont = text_table(bread_description);

}  // namespace bungeo
