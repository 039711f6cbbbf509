#pragma once
// The game-services stand-in: sign-in succeeds at once and is remembered, each board keeps the
// best score posted to it in leaderboards.ini in the save folder, and a read of a board answers
// with that best (the game draws the leaderboards itself).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlGames final : public GameServices {
 public:
  // Its own Storage on the save folder: a post never touches a file the game has open.
  explicit SdlGames(const std::string& save_dir);

  bool signed_in() override { return signed_in_; }
  void sign_in() override;
  void show_leaderboards() override {}
  // Like the real service, it posts nothing for a player who is not signed in.
  void post_score(const std::string& board, double score) override;
  // This machine's best on the board as its only row, answered at the next take.
  int read_board(const std::string& board) override;
  std::vector<BoardRead> take_board_reads() override { return std::exchange(reads_, {}); }

 private:
  Storage storage_;
  std::map<std::string, double> best_;  // as the file holds them
  std::vector<BoardRead> reads_;
  int next_read_ = 1;
  bool signed_in_ = false;
};

}  // namespace bungeo::sdl
