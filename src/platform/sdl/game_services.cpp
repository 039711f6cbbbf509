/*
 * Keeps the best score of each board on file and a copy in memory, and answers reads from the copy
 * alone. The constructor fills the copy, post_score updates the file and then refreshes the copy
 * from it, and read_board queues an answer that the next take empties out.
 */
#include "platform/sdl/game_services.h"

#include <algorithm>

#include "build_settings.h"
#include "engine/reals.h"

namespace bungeo::sdl {

namespace {
constexpr const char* kFile = "leaderboards.ini";
constexpr const char* kBest = "best";
constexpr const char* kAccount = "account";
}  // namespace

SdlGames::SdlGames(const std::string& save_dir) : storage_(save_dir) {
  storage_.open(kFile);
  signed_in_ = truthy(storage_.read_real(kAccount, "signed_in", 0));
  for (const char* id : {settings::kLeaderboardMoney, settings::kLeaderboardTouch, settings::kLeaderboardTime,
                         settings::kLeaderboardFish, settings::kLeaderboardContest})
    if (storage_.key_exists(kBest, id)) best_[id] = storage_.read_real(kBest, id, 0);
  storage_.close();
}

void SdlGames::sign_in() {
  if (signed_in_) return;
  signed_in_ = true;
  storage_.open(kFile);
  storage_.write_real(kAccount, "signed_in", 1);
  storage_.close();
}

void SdlGames::post_score(const std::string& board, double score) {
  if (!signed_in_) return;
  storage_.open(kFile);
  // The first score on a board is kept however low, even a negative one; after that only a higher
  // one is written. With 50 on file, 40 and 50 change nothing and 60 replaces it.
  if (!storage_.key_exists(kBest, board) || score > storage_.read_real(kBest, board, score))
    storage_.write_real(kBest, board, score);
  if (storage_.key_exists(kBest, board)) best_[board] = storage_.read_real(kBest, board, 0);
  storage_.close();
}

int SdlGames::read_board(const std::string& board) {
  BoardRead r;
  r.id = next_read_++;
  r.board = board;
  r.ok = true;
  // A board with no best is still answered as ok, with no rows.
  if (const auto it = best_.find(board); it != best_.end()) {
    r.top.push_back({1, "", it->second, false});
    r.me = r.top.front();
  }
  reads_.push_back(std::move(r));
  return reads_.back().id;
}

}  // namespace bungeo::sdl
