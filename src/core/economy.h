#pragma once
// The economy: income per bread kind, the price of the next level of every upgrade line, card and
// skin, and the names and descriptions of the 56 bread kinds. All prices are in money units
// (one unit is shown as 100 won). Every part indexes the tables with the current level from the
// game state.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace bungeo {

inline constexpr std::size_t kBreadKinds = 56;

// The highest bread level from which a new bread can still be developed.
inline constexpr double kBreadmax = 54;

// The last price of every upgrade table, marking its line as maxed, and the most money a player
// can hold: the price of the last development times 30.
inline constexpr double kCeiling = 3213000000000;
constexpr double ceiling() { return kCeiling; }

// The tables, built once before the game starts and never written: every world reads the same.
extern const std::array<double, kBreadKinds> arraybreadm;   // income of one bread of kind i
extern const std::array<double, kBreadKinds> arraybreadev;  // price of developing bread i + 1
extern const std::array<double, 32> arraybreadmp;           // promotion / strengthening level i + 1
extern const std::array<double, 12> arraybreaalba;          // auto-click level i + 1 (one letter short)
extern const std::array<double, 16> arraybreadch;           // chain store i + 1
extern const std::array<double, 9> arrays0;                 // blessing level i + 1
extern const std::array<double, 11> arrays1;                // lucky-dice level i + 1
extern const std::array<double, 4> arrays2;                 // growth level i + 1
extern const std::array<double, 9> arrays3;                 // delivery level i + 1
extern const std::array<double, 4> arrays4;                 // rainbow level i + 1
extern const std::array<double, 13> arrayskin;              // skin i + 1
extern const std::array<std::string, kBreadKinds> arraybreadname;
extern const std::array<std::string, kBreadKinds> arraybreadcont;  // three lines joined by "#"

// The bread texts the tables are built from (bread_text.cpp).
struct BreadRating {
  int taste;
  int innovation;
};
std::string_view bread_name(std::size_t kind);
BreadRating bread_rating(std::size_t kind);
std::string_view bread_remark(std::size_t kind);
// A rating r of 0 to 5 as r filled stars followed by 5 - r empty ones: 2 -> "★★☆☆☆".
std::string rating_stars(int rating);
// "맛" + taste stars, "#", "혁신" + innovation stars, "#", the remark.
std::string bread_description(std::size_t kind);

}  // namespace bungeo

using bungeo::arraybreaalba;
using bungeo::arraybreadch;
using bungeo::arraybreadcont;
using bungeo::arraybreadev;
using bungeo::arraybreadm;
using bungeo::arraybreadmp;
using bungeo::arraybreadname;
using bungeo::arrays0;
using bungeo::arrays1;
using bungeo::arrays2;
using bungeo::arrays3;
using bungeo::arrays4;
using bungeo::arrayskin;
using bungeo::ceiling;
