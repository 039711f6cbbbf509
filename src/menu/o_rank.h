#pragma once
// The leaderboard screen, opened by the settings panel's leaderboards entry for a signed-in player:
// the five boards (money, touches, play time, fishing, the contest) on tabs, each with its top 10
// and the player's own rank, online scores marked as verified (the board replayed them) or not.
// It stands over the menu's overlay like the collection book and takes the whole menu with it when
// it closes: on the back key, its close button or a press beyond the panel.
//
// It asks the game services for all five boards as it opens, and again every 5 seconds while it is
// up (a contest just verified shows up), and takes their answers as they come, never waiting: a
// board not answered yet says so, a failed read leaves what the board showed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "services/services.h"

namespace bungeo {

class o_rank final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_rank;
  static constexpr int kBoards = 5;
  double tab = 0;  // the board shown, 0 to 4 in the order of the tabs
  double des = 0;  // closing flag

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_press_anywhere() override;
  void on_back_key() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  // What one tab shows.
  struct Board {
    int read = -1;          // the read in flight, -1 when none
    bool answered = false;  // an answer with rows has come
    bool failed = false;    // the read failed before any answer came
    BoardRead shown;        // the last answer that came with ok
  };
  const Board& board(int i) const { return boards_[static_cast<size_t>(i)]; }

  // The leaderboard id of a tab.
  static const char* board_id(int tab);
  // A score as its board counts it: "1,234백만원", "1,005번", "12.50분", "7개", "45번".
  static std::string score_text(int tab, double score);

  // Layout, in canvas units.
  static constexpr double kX = 240, kY = 425;
  static constexpr double kLeft = 20, kRight = 460, kTop = 45, kBottom = 805;
  static constexpr double kTabY = 168, kTabFirstX = 72, kTabStep = 84, kTabHalfW = 40, kTabHalfH = 26;
  static constexpr double kCloseX = 430, kCloseY = 76, kCloseReach = 26;
  static constexpr double kRowsY = 246, kRowStep = 42;
  static constexpr double kMeY = 706, kLegendY = 762;
  static constexpr double kRefreshFrames = 300;

 private:
  void read_boards();
  void take_answers();
  std::array<Board, kBoards> boards_{};
};

}  // namespace bungeo
