#pragma once
// The game-services stand-in: sign-in succeeds at once and is remembered, each board keeps the
// best score posted to it in leaderboards.ini in the save folder, and the leaderboards are a
// screen drawn over the game that a press or the back key closes.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage.h"
#include "platform/sdl/overlay.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlGames final : public GameServices, public Overlay {
 public:
  // Its own Storage on the save folder: a post never touches a file the game has open.
  explicit SdlGames(const std::string& save_dir);

  bool signed_in() override { return signed_in_; }
  void sign_in() override;
  void show_leaderboards() override;
  // Like the real service, it posts nothing for a player who is not signed in.
  void post_score(const std::string& board, double score) override;
  // This machine's best on the board as its only row, answered at the next take.
  int read_board(const std::string& board) override;
  std::vector<BoardRead> take_board_reads() override { return std::exchange(reads_, {}); }

  bool modal() const override { return showing_; }
  void draw(Painter& p) override;
  void pointer(const UiPointer& e) override;
  void key(const SDL_KeyboardEvent& e) override;

 private:
  struct Board {
    std::string id;
    std::string title;
  };
  Storage storage_;
  std::vector<Board> boards_;
  std::map<std::string, double> best_;  // as the file holds them
  std::vector<BoardRead> reads_;
  int next_read_ = 1;
  bool signed_in_ = false;
  bool showing_ = false;
};

}  // namespace bungeo::sdl
