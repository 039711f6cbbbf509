// The leaderboard screen, stepped frame by frame with the services' answers given by the test:
// it opens from the settings panel's leaderboards entry over the menu, reads the five boards at
// once without waiting, draws each board's top 10 and the player's rank as the answers come (this
// machine's records without an online board), keeps what it shows when a read fails, and closes
// with the whole menu on the back key, its close button or a press beyond it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_settings.h"
#include "collection_fixture.h"
#include "menu/o_rank.h"
#include "menu/o_st_bread.h"
#include "ui/o_blur.h"

namespace bungeo::test {
namespace {

struct Rank : MenuDriver {
  GameWorld game;
  Global& global = game.global;
  Rank() : MenuDriver{game} {
    g.to_play();
    g.host.games().on = true;
  }
  headless::RecordingGames& games() { return g.host.games(); }
  o_rank* screen() { return w().first<o_rank>(); }

  // Through the menu, the settings category and its leaderboards entry.
  void open() {
    open_category(o_mn_bread::kSettings);
    Entity* b = entry(kind::o_st_bread, o_st_bread::kLeaderboards);
    ASSERT_NE(b, nullptr);
    tap(*b);
    g.host.frames(1);
    ASSERT_NE(screen(), nullptr);
  }
  // The read of a board that is in flight (the latest asked).
  int read_of(const char* board) {
    int id = -1;
    for (const auto& [rid, name] : games().reads)
      if (name == board) id = rid;
    return id;
  }
  void answer(BoardRead r) { games().answers.push_back(std::move(r)); }
  void show_tab(int tab) {
    g.host.tap(o_rank::kTabFirstX + o_rank::kTabStep * tab, o_rank::kTabY);
    g.host.frames(1);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const TextDraw& t : texts()) out.push_back(t.text);
    return out;
  }
  bool shows(const std::string& text) {
    const auto l = lines();
    return std::find(l.begin(), l.end(), text) != l.end();
  }
};

BoardRead online_touches(int id) {
  BoardRead r;
  r.id = id;
  r.board = settings::kLeaderboardTouch;
  r.ok = true;
  r.online = true;
  for (int i = 0; i < 10; ++i) r.top.push_back({i + 1, "p" + std::to_string(11 - i), 1110.0 - 10 * i, i % 2 == 0});
  r.me = BoardRow{12, "붕어빵", 1005, false};
  return r;
}

TEST(Rank, TheEntryOpensTheScreenOverTheMenuAndReadsTheFiveBoardsAtOnce) {
  Rank t;
  t.open_category(o_mn_bread::kSettings);
  t.g.host.calls().take();
  t.tap(*t.entry(kind::o_st_bread, o_st_bread::kLeaderboards));
  std::vector<std::string> lb;
  for (const std::string& c : t.g.host.calls().take())
    if (c.rfind("lb.", 0) == 0) lb.push_back(c);
  const std::vector<std::string> expected = {"lb.show",
                                             std::string("lb.read ") + settings::kLeaderboardMoney,
                                             std::string("lb.read ") + settings::kLeaderboardTouch,
                                             std::string("lb.read ") + settings::kLeaderboardTime,
                                             std::string("lb.read ") + settings::kLeaderboardFish,
                                             std::string("lb.read ") + settings::kLeaderboardContest};
  EXPECT_EQ(lb, expected);
  t.g.host.frames(30);
  ASSERT_NE(t.screen(), nullptr);
  EXPECT_EQ(t.w().first<o_blur>()->des, 0) << "the menu stays under the screen";
  EXPECT_EQ(t.global.click, 1) << "presses on the screen earn nothing";
  t.w().each<o_st_bread>([](o_st_bread& b) { EXPECT_EQ(b.des, 1); });
  EXPECT_TRUE(t.shows("순위를 불러오는 중입니다")) << "nothing waits for the answers";
  const double money = t.global.m;
  t.g.host.tap(240, 500);  // on the screen, between its rows
  t.g.host.frames(2);
  EXPECT_NE(t.screen(), nullptr);
  EXPECT_EQ(t.global.m, money);
}

TEST(Rank, TheTopTenAndThePlayersRankAreDrawnFromTheFrameAfterTheAnswer) {
  Rank t;
  t.open();
  t.show_tab(1);
  EXPECT_EQ(t.screen()->tab, 1);
  t.answer(online_touches(t.read_of(settings::kLeaderboardTouch)));
  EXPECT_TRUE(t.shows("순위를 불러오는 중입니다")) << "taken at the screen's next step";
  t.g.host.frames(1);
  EXPECT_FALSE(t.shows("순위를 불러오는 중입니다"));
  EXPECT_TRUE(t.shows("터치 수 · 온라인 순위"));
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(t.shows("p" + std::to_string(11 - i))) << i;
    EXPECT_TRUE(t.shows(o_rank::score_text(1, 1110.0 - 10 * i))) << i;
    EXPECT_TRUE(t.shows(std::to_string(i + 1))) << i;
  }
  EXPECT_EQ(o_rank::score_text(1, 1110), "1,110번");
  EXPECT_TRUE(t.shows("내 순위 12위"));
  EXPECT_TRUE(t.shows("1,005번"));
  // A mark on each of the ten rows, on the player's row and twice in the legend: verified on the
  // even rows and in the legend.
  const auto marks = t.sprites_drawn("spr_rank_mark");
  ASSERT_EQ(marks.size(), 13u);
  EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](const SpriteDraw& d) { return d.frame == 0; }), 6);
  EXPECT_EQ(t.sprites_drawn("spr_rank_medal").size(), 3u);
  // The other boards have not answered: their tabs still say so.
  t.show_tab(4);
  EXPECT_TRUE(t.shows("순위를 불러오는 중입니다"));
  EXPECT_FALSE(t.shows("p11"));
}

// Twelve wide letters beside the largest money score: the name is narrowed, never drawn under it.
TEST(Rank, ALongNameBesideALongScoreIsNarrowedToTheRoomBetween) {
  Rank t;
  t.open();
  BoardRead r;
  r.id = t.read_of(settings::kLeaderboardMoney);
  r.board = settings::kLeaderboardMoney;
  r.ok = true;
  r.online = true;
  r.top = {{1, "붕붕붕붕붕붕붕붕붕붕붕붕", 321300000, false}, {2, "짧은이름", 5, false}};
  t.answer(r);
  t.g.host.frames(1);
  EXPECT_TRUE(t.shows("321,300,000백만원"));
  Canvas& c = t.w().canvas();
  c.set_font("font1");
  int names = 0;
  for (const TextDraw& d : t.texts()) {
    if (d.text == "붕붕붕붕붕붕붕붕붕붕붕붕") {
      ++names;
      EXPECT_LT(d.xscale, 1);
      EXPECT_LE(d.x + c.text_width(d.text) * d.xscale, 396 - c.text_width("321,300,000백만원"));
    }
    if (d.text == "짧은이름") {
      ++names;
      EXPECT_EQ(d.xscale, 1);
    }
  }
  EXPECT_EQ(names, 2);
}

TEST(Rank, WithoutAnOnlineBoardThisMachinesRecordsAreShownWithoutMarks) {
  Rank t;
  t.open();
  BoardRead r;
  r.id = t.read_of(settings::kLeaderboardContest);
  r.board = settings::kLeaderboardContest;
  r.ok = true;
  r.top = {{1, "", 42, false}};
  r.me = r.top[0];
  t.answer(r);
  BoardRead none;
  none.id = t.read_of(settings::kLeaderboardFish);
  none.board = settings::kLeaderboardFish;
  none.ok = true;
  t.answer(none);
  t.show_tab(4);
  EXPECT_TRUE(t.shows("터치 대회 · 이 기기의 기록"));
  EXPECT_TRUE(t.shows("나"));
  EXPECT_TRUE(t.shows("42번"));
  EXPECT_TRUE(t.shows("내 순위 1위"));
  EXPECT_TRUE(t.sprites_drawn("spr_rank_mark").empty());
  t.show_tab(3);
  EXPECT_TRUE(t.shows("아직 기록이 없습니다"));
  EXPECT_TRUE(t.shows("내 기록이 아직 없습니다"));
}

TEST(Rank, AFailedReadLeavesWhatTheBoardShowedAndTheNextReadReplacesIt) {
  Rank t;
  t.open();
  t.show_tab(1);
  BoardRead failed;
  failed.id = t.read_of(settings::kLeaderboardTouch);
  failed.board = settings::kLeaderboardTouch;
  t.answer(failed);
  t.g.host.frames(1);
  EXPECT_TRUE(t.shows("순위를 불러오지 못했습니다"));

  // Every 5 seconds the boards are read again.
  const int before = t.read_of(settings::kLeaderboardTouch);
  t.g.host.frames(static_cast<long long>(o_rank::kRefreshFrames));
  const int again = t.read_of(settings::kLeaderboardTouch);
  EXPECT_NE(again, before);
  t.answer(online_touches(again));
  t.g.host.frames(1);
  EXPECT_TRUE(t.shows("p11"));

  t.g.host.frames(static_cast<long long>(o_rank::kRefreshFrames));
  failed.id = t.read_of(settings::kLeaderboardTouch);
  t.answer(failed);
  t.g.host.frames(1);
  EXPECT_TRUE(t.shows("p11")) << "a failed read changes nothing";
  EXPECT_TRUE(t.shows("내 순위 12위"));
  EXPECT_FALSE(t.shows("순위를 불러오지 못했습니다"));
  // An answer to no read of the screen's is left alone.
  BoardRead stray = online_touches(9999);
  stray.top.clear();
  t.answer(stray);
  t.g.host.frames(1);
  EXPECT_TRUE(t.shows("p11"));
}

TEST(Rank, TheBackKeyTheCloseButtonAndAPressBeyondItCloseItWithTheMenu) {
  enum class Way { kBack, kCloseButton, kBeyond };
  for (Way way : {Way::kBack, Way::kCloseButton, Way::kBeyond}) {
    Rank t;
    t.open();
    t.g.host.frames(10);
    if (way == Way::kBack)
      t.g.host.key_back();
    else if (way == Way::kCloseButton)
      t.g.host.tap(o_rank::kCloseX, o_rank::kCloseY);
    else
      t.g.host.tap(240, 830);
    t.g.host.frames(1);
    ASSERT_NE(t.screen(), nullptr) << static_cast<int>(way) << ": it fades";
    EXPECT_EQ(t.screen()->des, 1);
    EXPECT_EQ(t.w().first<o_blur>()->des, 1) << static_cast<int>(way);
    t.g.host.frames(20);
    EXPECT_EQ(t.screen(), nullptr) << static_cast<int>(way);
    EXPECT_EQ(t.w().count(kind::o_blur), 0) << static_cast<int>(way);
    EXPECT_EQ(t.w().count(kind::o_end), 0) << static_cast<int>(way) << ": no exit dialog";
    EXPECT_EQ(t.global.click, 0) << static_cast<int>(way) << ": the field earns again";
    EXPECT_NE(t.w().first<o_menu>(), nullptr) << static_cast<int>(way);
  }
}

}  // namespace
}  // namespace bungeo::test
