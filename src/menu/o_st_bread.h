#pragma once
// The three settings buttons, option buttons whose frame is the entry: 0 the leaderboards, 1 the
// statistics message, 2 the music switch. Opening the panel already does two things, once per
// button created: it cuts the money down to the panel's cap and posts the money, touches and play
// time to their leaderboards (unless the save is flagged as edited). Any choice closes the whole
// menu (the leaderboards, shown by the game's own screen, take it with them when they close), and
// after every choice the music follows the switch.
#include <string>

#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_st_bread final : public OptionButton {
 public:
  static constexpr KindId kKind = kind::o_st_bread;
  static constexpr double kClosingSpeed = 20;

  explicit o_st_bread(Global& g) : OptionButton(g, "spr_st_bread", kClosingSpeed) {}
  void on_create() override;
  void on_release() override;
  void on_draw(Canvas& canvas) override;

  enum Entry { kLeaderboards = 0, kStatistics = 1, kSound = 2 };

  // The most money the panel leaves: the last development's price times 20, two thirds of the
  // ceiling.
  static double money_cap(double breadmax);
  // The money in millions of won, as the money leaderboard takes it.
  static double money_score(double m);
  // "플레이시간:", the play time, "분#터치한수:", the touches, "#붕어빵가격:", the bread's price
  // with the promotion bonus in the hundreds form, "원".
  static std::string statistics_text(const Global& global);
};

}  // namespace bungeo
