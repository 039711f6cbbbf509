/*
 * Shows the score boards as one page with a tab for each board. Creation starts a read of each
 * board and alarm 0 repeats that every kRefreshFrames; each step collects the finished reads and
 * files them in boards_ by the id kept there. Drawing takes its rows from boards_, so switching
 * tabs starts no read and shows what that board last received. The closing flag des stops
 * refreshes and presses, fades the page out and ends in destroy().
 */
#include "menu/o_rank.h"

#include <algorithm>
#include <cmath>

#include "build_settings.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
// The screen's own pictures; its mask is the book's invisible area over the whole screen, so that
// every press stays with the screen and never closes the overlay under it.
constexpr const char* kArea = "spr_book_area";
constexpr const char* kPanel = "spr_rank";
constexpr const char* kTab = "spr_rank_tab";      // 0 a tab, 1 the tab shown
constexpr const char* kMark = "spr_rank_mark";    // 0 verified, 1 not verified
constexpr const char* kMedal = "spr_rank_medal";  // gold, silver, bronze
constexpr const char* kClose = "spr_rank_close";
constexpr double kFade = 0.2;
// The left edge of the names, and the least space kept between a name and its score.
constexpr double kNameX = 92, kNameGap = 12;

// Indexed by tab, so the order must match kTitles, the cases of board_id() and kUnits: index 3 is
// fishing in all four.
constexpr const char* kTabNames[o_rank::kBoards] = {"금액", "터치", "시간", "낚시", "대회"};
constexpr const char* kTitles[o_rank::kBoards] = {"보유 금액", "터치 수", "플레이 시간", "낚시 한 번에 낚은 수",
                                                  "터치 대회"};
constexpr const char* kOnline = "온라인 순위";
constexpr const char* kThisMachine = "이 기기의 기록";
constexpr const char* kLoading = "순위를 불러오는 중입니다";
constexpr const char* kFailed = "순위를 불러오지 못했습니다";
constexpr const char* kEmpty = "아직 기록이 없습니다";
constexpr const char* kMine = "내 순위";
constexpr const char* kNoneMine = "내 기록이 아직 없습니다";
constexpr const char* kMe = "나";
constexpr const char* kVerified = "다시 플레이해 확인한 점수";
constexpr const char* kUnverified = "확인하지 않은 점수";

// Whole numbers with a "," between groups of three digits; a fraction keeps its two decimals.
std::string grouped(double v) {
  std::string s = num_text(v);
  const size_t point = s.find('.');
  const size_t end = point == std::string::npos ? s.size() : point;
  const size_t first = s[0] == '-' ? 1 : 0;
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
  // then 1,234,567. Counting from first keeps a comma from following the sign, so -123 stays as it
  // is.
  for (size_t i = end; i > first + 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

std::string rank_text(int64_t rank) { return std::to_string(rank) + "위"; }

// hw and hh are half sizes around the centre, and the edges count as inside.
bool inside(double px, double py, double cx, double cy, double hw, double hh) {
  return std::abs(px - cx) <= hw && std::abs(py - cy) <= hh;
}
}  // namespace

const char* o_rank::board_id(int tab) {
  switch (tab) {
    case 0:
      return settings::kLeaderboardMoney;
    case 1:
      return settings::kLeaderboardTouch;
    case 2:
      return settings::kLeaderboardTime;
    case 3:
      return settings::kLeaderboardFish;
    default:
      return settings::kLeaderboardContest;
  }
}

std::string o_rank::score_text(int tab, double score) {
  static constexpr const char* kUnits[kBoards] = {"백만원", "번", "분", "개", "번"};
  // The clamp keeps an out-of-range tab from indexing past kUnits.
  return grouped(score) + kUnits[std::clamp(tab, 0, kBoards - 1)];
}

void o_rank::on_create() {
  set_sprite(kArea);
  depth = ui_depth::kPopup;
  image_speed = 0;
  image_alpha = 0;
  x = kX;
  y = kY;
  tab = 0;
  des = 0;
  read_boards();
  alarm[0] = kRefreshFrames;
}

// Every board without a read in flight is read (again).
void o_rank::read_boards() {
  GameServices* games = world().services().games;
  for (int i = 0; i < kBoards; ++i) {
    Board& b = boards_[static_cast<size_t>(i)];
    // An id of 0 or more marks a read in flight; asking again would overwrite the id by which its
    // answer is recognised.
    if (b.read >= 0) continue;
    b.read = games ? games->read_board(board_id(i)) : -1;
    if (b.read < 0 && !b.answered) b.failed = true;  // nothing will ever answer
  }
}

void o_rank::on_alarm(int n) {
  // A closing screen starts no new reads and does not set the alarm again.
  if (n != 0 || truthy(des)) return;
  read_boards();
  alarm[0] = kRefreshFrames;
}

void o_rank::take_answers() {
  GameServices* games = world().services().games;
  if (!games) return;
  for (BoardRead& r : games->take_board_reads()) {
    for (Board& b : boards_) {
      if (b.read != r.id) continue;
      // Cleared on success and failure alike, so that the next refresh can read this board again.
      b.read = -1;
      if (r.ok) {
        b.shown = std::move(r);
        b.answered = true;
        b.failed = false;
      } else if (!b.answered) {
        b.failed = true;  // a failed read leaves an earlier answer standing
      }
      // The answer may have been moved into the board by now, so it is not compared with the
      // others.
      break;
    }
  }
}

void o_rank::on_step() {
  take_answers();
  if (truthy(des)) {
    // Closing starts from the alpha reached so far, so a screen closed halfway through its fade-in
    // leaves sooner. From full it takes five steps of 0.2.
    image_alpha -= kFade;
    if (real_le(image_alpha, 0)) destroy();
  } else if (real_lt(image_alpha, 1)) {
    image_alpha = std::min(1.0, image_alpha + kFade);
  }
}

void o_rank::on_press_anywhere() {
  if (truthy(des)) return;
  const double px = world().mouse_x(), py = world().mouse_y();
  // A press off the panel closes the screen just as the close button does.
  const bool beyond = px < kLeft || px > kRight || py < kTop || py > kBottom;
  if (beyond || inside(px, py, kCloseX, kCloseY, kCloseReach, kCloseReach)) {
    on_back_key();
    return;
  }
  for (int i = 0; i < kBoards; ++i)
    if (inside(px, py, kTabFirstX + kTabStep * i, kTabY, kTabHalfW, kTabHalfH)) tab = i;
}

// The screen fades and the whole menu closes with it.
void o_rank::on_back_key() {
  // The key can arrive during the fade-out; without this check close_menu() would run a second
  // time.
  if (truthy(des)) return;
  des = 1;
  close_menu(world());
}

void o_rank::on_draw(Canvas& canvas) {
  // The last closing step can take image_alpha below 0, hence the clamp.
  const double a = std::clamp(image_alpha, 0.0, 1.0);
  canvas.set_alpha(a);
  canvas.set_colour(kBlack);
  canvas.draw_sprite(world().sprite(kPanel), 0, kX, kY);
  canvas.draw_sprite(world().sprite(kClose), 0, kCloseX, kCloseY);
  // Rounded and clamped because it indexes boards_ and the text tables.
  const int shown = std::clamp(static_cast<int>(std::lround(tab)), 0, kBoards - 1);

  canvas.set_font("font2");
  canvas.set_halign(HAlign::kCenter);
  for (int i = 0; i < kBoards; ++i) {
    const double tx = kTabFirstX + kTabStep * i;
    canvas.draw_sprite(world().sprite(kTab), i == shown ? 1 : 0, tx, kTabY);
    canvas.set_colour(i == shown ? kWhite : kBlack);
    canvas.draw_text(tx, kTabY - 12, kTabNames[i]);
  }
  // With the last tab shown the loop ends on white, so black has to be set again for the heading.
  canvas.set_colour(kBlack);

  const Board& b = boards_[static_cast<size_t>(shown)];
  canvas.set_font("font1");
  std::string heading = kTitles[shown];
  // Where the scores come from is known only from an answer, so the heading stays bare until one
  // arrives.
  if (b.answered) heading += std::string(" · ") + (b.shown.online ? kOnline : kThisMachine);
  canvas.draw_text(kX, 204, heading);

  // An answer without rows reads as empty; before the first answer the text tells a failed read
  // from one still awaited.
  if (!b.answered || b.shown.top.empty()) {
    canvas.set_font("font2");
    canvas.draw_text(kX, 420, b.answered ? kEmpty : b.failed ? kFailed : kLoading);
  }
  const int mark = world().sprite(kMark);
  const int medal = world().sprite(kMedal);
  // Rank, nickname and score must all agree for a row to be marked as the player's; if the answer
  // has no entry for the player, no row is.
  const auto mine = [&](const BoardRow& r) {
    return b.shown.me && b.shown.me->rank == r.rank && b.shown.me->nickname == r.nickname &&
           real_eq(b.shown.me->score, r.score);
  };
  canvas.set_font("font1");
  double ry = kRowsY;
  if (b.answered) {
    for (const BoardRow& r : b.shown.top) {
      if (mine(r)) {
        canvas.set_colour(Color{255, 214, 120});
        // Multiplied by the screen's alpha so that the highlight fades along with it.
        canvas.set_alpha(a * 0.7);
        canvas.draw_rectangle(kLeft + 16, ry - 19, kRight - 16, ry + 19, false);
        canvas.set_alpha(a);
        canvas.set_colour(kBlack);
      }
      // Ranks 1 to 3 map to frames 0 to 2. The medal is drawn first so that the number lies on
      // top.
      if (r.rank >= 1 && r.rank <= 3) canvas.draw_sprite(medal, static_cast<double>(r.rank - 1), 62, ry);
      canvas.set_halign(HAlign::kCenter);
      canvas.draw_text(62, ry - 10, std::to_string(r.rank));
      // A long name beside a long score is narrowed to the room between them.
      const double score_right = b.shown.online ? 396 : 430;
      const std::string score = score_text(shown, r.score);
      const std::string name = r.nickname.empty() ? kMe : r.nickname;
      // Online, a score 100 wide leaves 396 - 100 - 12 - 92 = 192, so a name 240 wide is drawn at
      // 0.8 of its width. With no room left the name keeps its full width, as the scale would be
      // zero or negative.
      const double room = score_right - canvas.text_width(score) - kNameGap - kNameX;
      const double width = canvas.text_width(name);
      canvas.set_halign(HAlign::kLeft);
      if (width > room && room > 0)
        canvas.draw_text_transformed(kNameX, ry - 10, name, room / width, 1, 0);
      else
        canvas.draw_text(kNameX, ry - 10, name);
      canvas.set_halign(HAlign::kRight);
      canvas.draw_text(score_right, ry - 10, score);
      if (b.shown.online) canvas.draw_sprite(mark, r.verified ? 0 : 1, 422, ry);
      ry += kRowStep;
    }
  }

  // The player's own rank, under the ten.
  canvas.set_halign(HAlign::kLeft);
  canvas.set_font("font2");
  if (b.answered) {
    // An answered board may hold no entry for the player; before any answer this row stays blank.
    if (b.shown.me) {
      canvas.draw_text(60, kMeY - 12, std::string(kMine) + " " + rank_text(b.shown.me->rank));
      canvas.set_halign(HAlign::kRight);
      canvas.draw_text(b.shown.online ? 396 : 430, kMeY - 12, score_text(shown, b.shown.me->score));
      if (b.shown.online) canvas.draw_sprite(mark, b.shown.me->verified ? 0 : 1, 422, kMeY);
    } else {
      canvas.set_halign(HAlign::kCenter);
      canvas.draw_text(kX, kMeY - 12, kNoneMine);
    }
  }
  // The marks appear only on online boards, so their legend does too.
  if (b.answered && b.shown.online) {
    canvas.set_font("font3");
    canvas.set_halign(HAlign::kLeft);
    canvas.draw_sprite(mark, 0, 52, kLegendY);
    canvas.draw_text(68, kLegendY - 9, kVerified);
    canvas.draw_sprite(mark, 1, 284, kLegendY);
    canvas.draw_text(300, kLegendY - 9, kUnverified);
  }
  // Alignment and alpha are put back so that later drawing on the shared canvas does not inherit
  // the right alignment or the fade.
  canvas.set_halign(HAlign::kLeft);
  canvas.set_alpha(1);
}

void o_rank::fields(FieldSink& sink) const {
  sink.field("tab", tab);
  sink.field("des", des);
}

}  // namespace bungeo
