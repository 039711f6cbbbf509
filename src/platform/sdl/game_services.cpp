#include "platform/sdl/game_services.h"

#include <algorithm>

#include "build_settings.h"
#include "engine/reals.h"

namespace bungeo::sdl {

namespace {
constexpr const char* kFile = "leaderboards.ini";
constexpr const char* kBest = "best";
constexpr const char* kAccount = "account";
constexpr const char* kTitle = "리더보드";
constexpr const char* kNoRecord = "기록 없음";
constexpr const char* kCloseHint = "화면을 누르면 닫힙니다";
}  // namespace

SdlGames::SdlGames(const std::string& save_dir) : storage_(save_dir) {
  boards_ = {{settings::kLeaderboardMoney, "보유 금액"},
             {settings::kLeaderboardTouch, "터치 수"},
             {settings::kLeaderboardTime, "플레이 시간"},
             {settings::kLeaderboardFish, "낚시 기록"},
             {settings::kLeaderboardContest, "터치 대회"}};
  storage_.open(kFile);
  signed_in_ = truthy(storage_.read_real(kAccount, "signed_in", 0));
  for (const Board& b : boards_)
    if (storage_.key_exists(kBest, b.id)) best_[b.id] = storage_.read_real(kBest, b.id, 0);
  storage_.close();
}

void SdlGames::sign_in() {
  if (signed_in_) return;
  signed_in_ = true;
  storage_.open(kFile);
  storage_.write_real(kAccount, "signed_in", 1);
  storage_.close();
}

void SdlGames::show_leaderboards() {
  if (!signed_in_) return;
  showing_ = true;
}

void SdlGames::post_score(const std::string& board, double score) {
  if (!signed_in_) return;
  storage_.open(kFile);
  if (!storage_.key_exists(kBest, board) || score > storage_.read_real(kBest, board, score))
    storage_.write_real(kBest, board, score);
  if (storage_.key_exists(kBest, board)) best_[board] = storage_.read_real(kBest, board, 0);
  storage_.close();
  if (std::none_of(boards_.begin(), boards_.end(), [&](const Board& b) { return b.id == board; }))
    boards_.push_back({board, board});
}

int SdlGames::read_board(const std::string& board) {
  BoardRead r;
  r.id = next_read_++;
  r.board = board;
  r.ok = true;
  if (const auto it = best_.find(board); it != best_.end()) {
    r.top.push_back({1, "", it->second, false});
    r.me = r.top.front();
  }
  reads_.push_back(std::move(r));
  return reads_.back().id;
}

void SdlGames::draw(Painter& p) {
  if (!showing_) return;
  p.fill(p.window(), ui::kDim);
  const Box2 panel = p.centred(240, 425, 420, 120 + 76.0 * static_cast<double>(boards_.size()) + 70);
  p.rounded(panel, p.u(22), ui::kPanel);
  p.text(kTitle, 30, panel.x + panel.w / 2, panel.y + p.u(34), HAlign::kCenter, ui::kInk);
  float y = panel.y + p.u(110);
  for (const Board& b : boards_) {
    const Box2 row{panel.x + p.u(24), y, panel.w - p.u(48), p.u(62)};
    p.rounded(row, p.u(12), ui::kSecondaryLit);
    const float ty = row.y + (row.h - p.line_height(21)) / 2;
    p.text(b.title, 21, row.x + p.u(18), ty, HAlign::kLeft, ui::kInk);
    const auto it = best_.find(b.id);
    const bool has = it != best_.end();
    p.text(has ? num_text(it->second) : kNoRecord, 21, row.x + row.w - p.u(18), ty, HAlign::kRight,
           has ? ui::kPrimary : ui::kSoftInk);
    y += p.u(76);
  }
  p.text(kCloseHint, 17, panel.x + panel.w / 2, panel.y + panel.h - p.u(50), HAlign::kCenter, ui::kSoftInk);
}

void SdlGames::pointer(const UiPointer& e) {
  if (!showing_) return;
  // The press closes it; its release, like the press, stays with this screen.
  if (e.type == UiPointer::Type::kPress) showing_ = false;
}

void SdlGames::key(const SDL_KeyboardEvent& e) {
  if (showing_ && !e.repeat && is_back_key(e.keysym.scancode)) showing_ = false;
}

}  // namespace bungeo::sdl
