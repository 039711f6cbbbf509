#pragma once
// The five boards and what each accepts. Money, touches and play time cannot be replayed whole, so
// they are held to bounds that follow from the game's rules; the mini-games' scores are replayed.
#include <cmath>
#include <string>
#include <string_view>

#include "core/economy.h"
#include "store.h"

namespace board {

struct BoardKind {
  const char* name;
  bool replayed;  // a score needs a ticket and its inputs
};

inline constexpr BoardKind kBoards[] = {
    {"money", false}, {"touches", false}, {"time", false}, {"fishing", true}, {"contest", true}};

inline const BoardKind* find_board(std::string_view name) {
  for (const BoardKind& b : kBoards)
    if (name == b.name) return &b;
  return nullptr;
}

// The money board takes the money in millions of won (money units / 10000), rounded down.
inline constexpr double kMaxMoney = 321300000;  // floor(ceiling / 10000)
static_assert(kMaxMoney == static_cast<double>(static_cast<long long>(bungeo::kCeiling / 10000)));
inline constexpr double kMaxTouchesPerSecond = 20;
inline constexpr double kMaxPlayTime = 60.0 * 24 * 365 * 100;  // minutes: a century
// Clocks of the phone and the server differ a little; play time gets this much slack, in minutes.
inline constexpr double kPlayTimeSlack = 1;

// The most play time (minutes) the account can have now: what it had at sign-in and the wall
// time since.
inline double play_time_bound(const Account& a, double now) {
  return a.play_time_at_signin + std::fmax(0, now - a.created_at) / 60 + kPlayTimeSlack;
}

inline bool within_bounds(const BoardKind& kind, double score, const Account& a, double now, std::string* why) {
  const std::string name = kind.name;
  const bool whole = score == std::floor(score);
  if (name == "money") {
    if (!whole || score > kMaxMoney) {
      *why = "money: a whole number no larger than the game's ceiling allows";
      return false;
    }
  } else if (name == "touches") {
    if (!whole || score > kMaxTouchesPerSecond * 60 * play_time_bound(a, now)) {
      *why = "touches: at most 20 a second of play time";
      return false;
    }
  } else if (name == "time") {
    if (score > play_time_bound(a, now)) {
      *why = "time: more play time than the account has had since sign-in";
      return false;
    }
  }
  return true;
}

}  // namespace board
