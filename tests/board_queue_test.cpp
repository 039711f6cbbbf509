// The queue of the online boards without a network (the desktop's worker and the page's fetch
// both carry it): what it sends when, what each answer does to it, and the token kept for the
// board that gave it.
#include "platform/sdl/board_queue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "build_settings.h"
#include "temp_folder.h"

namespace bungeo::sdl {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Kind = BoardCall::Kind;

constexpr const char* kUrl = "https://board.example";
const std::string kToken(64, 'a');

struct Folder : test::TempFolder {
  const fs::path& dir = path;
  Folder() : TempFolder("board-queue") {}
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(dir / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Signs the queue up with the board's answer (an account is asked for once there is work).
void sign_up(BoardQueue& q) {
  q.want_account();
  const auto call = q.next();
  ASSERT_TRUE(call && call->kind == Kind::kAccount);
  ASSERT_TRUE(q.answered(*call, 201, {{"token", kToken}, {"player", 1}}));
}

TEST(BoardQueue, PostsWaitForSignInAndTheAccountStartsWithThePlayTimeQueued) {
  Folder f;
  int stored = 0;
  BoardQueue q(f.str(), kUrl, "붕어빵", [&] { ++stored; });
  q.post("time", 12.5);
  q.post("money", 30);
  EXPECT_FALSE(q.next());  // not signed in: nothing goes
  EXPECT_EQ(q.pending(), 2u);
  EXPECT_GE(stored, 2);  // each write of the queue is handed on (the page stores its folder then)
  q.want_account();
  const auto account = q.next();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->kind, Kind::kAccount);
  EXPECT_EQ(account->token, "");
  EXPECT_EQ(account->body["nickname"], "붕어빵");
  EXPECT_EQ(account->body["play_time"], 12.5);
  ASSERT_TRUE(q.answered(*account, 201, {{"token", kToken}}));
  EXPECT_EQ(f.read("board_token"), kToken + "\n" + kUrl + "\n");
  EXPECT_EQ(fs::status(f.dir / "board_token").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Oldest first, each with the token; only a taken post leaves.
  for (const char* board : {"time", "money"}) {
    const auto post = q.next();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->kind, Kind::kPost);
    EXPECT_EQ(post->token, kToken);
    EXPECT_EQ(post->body["board"], board);
    EXPECT_EQ(post->body["id"].get<std::string>().size(), 32u);
    EXPECT_TRUE(q.answered(*post, 201, json::object()));
  }
  EXPECT_FALSE(q.next());
}

TEST(BoardQueue, EachAnswerKeepsOrDropsThePostAndBacksOffWhileTheBoardIsAway) {
  struct Case {
    long status;
    bool kept;
    bool account_again;
  };
  const Case cases[] = {
      {201, false, false},                      // taken
      {200, false, false},                      // taken before (a retry): not twice
      {400, false, false},                      // refused for good
      {413, false, false}, {0, true, false},    // not reached
      {429, true, false},  {503, true, false},  // the board's database down
      {401, true, true},  // the board no longer knows the token: a new account, and the post again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Folder f;
    BoardQueue q(f.str(), kUrl, "붕어빵");
    q.post("touches", 9);
    sign_up(q);
    const auto post = q.next();
    ASSERT_TRUE(post);
    EXPECT_EQ(q.answered(*post, c.status, json()), !c.kept);
    EXPECT_EQ(q.pending(), c.kept ? 1u : 0u);
    // What the next start reads back.
    EXPECT_EQ(BoardQueue(f.str(), kUrl, "붕어빵").pending(), q.pending());
    EXPECT_EQ(q.has_account(), !c.account_again);
    if (c.kept) {
      const auto again = q.next();
      ASSERT_TRUE(again);
      EXPECT_EQ(again->kind, c.account_again ? Kind::kAccount : Kind::kPost);
      if (!c.account_again) {
        EXPECT_EQ(again->body["id"], post->body["id"]);  // the same id: counted once
      }
    }
  }
}

TEST(BoardQueue, TheBackoffDoublesToFiveMinutesAndAnAnswerEndsIt) {
  Folder f;
  BoardQueue q(f.str(), kUrl, "붕어빵");
  q.post("money", 1);
  sign_up(q);
  std::vector<int> waits;
  for (int i = 0; i < 11; ++i) {
    q.answered(*q.next(), 0, json());
    waits.push_back(q.backoff_seconds());
  }
  EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300}));
  EXPECT_TRUE(q.answered(*q.next(), 201, json::object()));
  EXPECT_EQ(q.backoff_seconds(), 0);
}

TEST(BoardQueue, ABoundedBoardKeepsOnlyItsBestWaitingPostAndVerifiedOnesAllWait) {
  Folder f;
  BoardQueue q(f.str(), kUrl, "붕어빵");
  q.post("money", 10);
  q.post("money", 5);  // lower than the one waiting: nothing to send
  q.post("money", 20);
  q.submit("contest", 50, {"t1", 0}, {{"presses", {300, 310}}});
  q.submit("contest", 40, {"t2", 0}, {{"presses", {300}}});
  const json queued = json::parse(f.read("board_queue.json"));
  ASSERT_EQ(queued.size(), 3u);
  EXPECT_EQ(queued[0]["score"], 20);
  EXPECT_EQ(queued[1]["ticket"], "t1");
  EXPECT_EQ(queued[1]["inputs"]["presses"], json({300, 310}));
  EXPECT_EQ(queued[2]["ticket"], "t2");
}

TEST(BoardQueue, TicketsAreAskedBeforePostsOnceAndTakenOnce) {
  Folder f;
  BoardQueue q(f.str(), kUrl, "붕어빵");
  q.post("money", 1);
  sign_up(q);
  q.ask_ticket("fishing");
  const auto ask = q.next();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->kind, Kind::kTicket);
  EXPECT_EQ(ask->body, json({{"game", "fishing"}}));
  EXPECT_FALSE(q.take_ticket("fishing"));  // not arrived: the game plays on without it
  EXPECT_TRUE(q.answered(*ask, 201, {{"ticket", "abc"}, {"seed", "12345678901234567"}}));
  const auto t = q.take_ticket("fishing");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->id, "abc");
  EXPECT_EQ(t->seed, 12345678901234567u);
  EXPECT_FALSE(q.take_ticket("fishing"));
  // A ticket that did not come is not asked again: the next is the post.
  q.ask_ticket("contest");
  EXPECT_FALSE(q.answered(*q.next(), 0, json()));
  EXPECT_EQ(q.next()->kind, Kind::kPost);
  // A new opening's ask drops a ticket of the last one not taken.
  q.ask_ticket("contest");
  q.answered(*q.next(), 201, {{"ticket", "old"}});
  q.ask_ticket("contest");
  EXPECT_FALSE(q.take_ticket("contest"));
}

TEST(BoardQueue, ATokenGoesOnlyToTheBoardThatGaveIt) {
  Folder f;
  {
    BoardQueue q(f.str(), kUrl, "붕어빵");
    q.post("money", 1);
    sign_up(q);
  }
  EXPECT_TRUE(BoardQueue(f.str(), kUrl, "붕어빵").has_account());
  EXPECT_TRUE(BoardQueue(f.str(), std::string(kUrl) + "/", "붕어빵").has_account());
  // Another address (one from a link, say) never sees it: it gets an account of its own.
  BoardQueue other(f.str(), "https://elsewhere.example", "붕어빵");
  EXPECT_FALSE(other.has_account());
  other.want_account();
  other.post("money", 3);
  const auto call = other.next();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->kind, Kind::kAccount);
  EXPECT_EQ(call->token, "");
  // A token file of the first clients (the token alone) stays with the board it is used with;
  // anything else in it is no token.
  f.write("board_token", kToken);
  EXPECT_TRUE(BoardQueue(f.str(), kUrl, "붕어빵").has_account());
  for (const char* junk : {"", "short", "not hex at all, but sixty-four characters long, which it is, yes!"}) {
    f.write("board_token", junk);
    EXPECT_FALSE(BoardQueue(f.str(), kUrl, "붕어빵").has_account()) << junk;
  }
}

json top_answer() {
  return {{"board", "touches"},
          {"entries",
           {{{"rank", 1}, {"nickname", "가"}, {"score", 30}, {"verified", false}},
            {{"rank", 2}, {"nickname", "나"}, {"score", 20}, {"verified", true}}}}};
}

TEST(BoardQueue, AReadIsTheTopThenWithAnAccountThePlayersRowAnsweredOnce) {
  Folder f;
  BoardQueue q(f.str(), kUrl, "붕어빵");
  // No account: the top alone; the read is not answered before the board is.
  const int first = q.read(settings::kLeaderboardTouch);
  const auto top = q.next_read();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->kind, Kind::kReadTop);
  EXPECT_EQ(top->method, "GET");
  EXPECT_EQ(top->path, "/v1/boards/touches?n=10");
  EXPECT_EQ(top->token, "");
  EXPECT_TRUE(q.take_reads().empty());
  q.answered_read(*top, 200, top_answer());
  EXPECT_FALSE(q.next_read());
  std::vector<BoardRead> got = q.take_reads();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, first);
  EXPECT_TRUE(got[0].ok && got[0].online);
  ASSERT_EQ(got[0].top.size(), 2u);
  EXPECT_EQ(got[0].top[1].nickname, "나");
  EXPECT_TRUE(got[0].top[1].verified);
  EXPECT_FALSE(got[0].me);
  EXPECT_TRUE(q.take_reads().empty());  // once

  // With an account: then the player's own row, from the entries around them.
  q.post("touches", 20);
  sign_up(q);
  struct Case {
    long status;
    json me;
    bool ok;
    bool has_me;
  };
  const json mine = {{"rank", 2}, {"around", {{{"rank", 2}, {"nickname", "붕어빵"}, {"score", 20}}}}};
  const json unranked = {{"rank", nullptr}, {"around", json::array()}};
  const json no_row = {{"rank", 2}, {"around", json::array()}};
  const Case cases[] = {
      {200, mine, true, true},     {200, unranked, true, false},  // no score of theirs there
      {401, json(), true, false},  // the board no longer knows the token: the top still stands
      {503, json(), false, false}, {200, no_row, false, false},  // not what the board sends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.me.dump());
    const int id = q.read(settings::kLeaderboardTouch);
    q.answered_read(*q.next_read(), 200, top_answer());
    const auto me = q.next_read();
    ASSERT_TRUE(me);
    EXPECT_EQ(me->kind, Kind::kReadMe);
    EXPECT_EQ(me->path, "/v1/boards/touches/me?k=0");
    EXPECT_EQ(me->token, kToken);
    q.answered_read(*me, c.status, c.me);
    got = q.take_reads();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[0].ok, c.ok);
    EXPECT_EQ(got[0].top.size(), c.ok ? 2u : 0u);
    EXPECT_EQ(got[0].me.has_value(), c.has_me);
    if (c.has_me) {
      EXPECT_EQ(got[0].me->rank, 2);
      EXPECT_EQ(got[0].me->nickname, "붕어빵");
    }
  }
  // A board that is not one of the five, a top that fails: answered, not ok. Reads never touch
  // the posts waiting.
  const int none = q.read("no such board");
  const int down = q.read(settings::kLeaderboardFish);
  q.answered_read(*q.next_read(), 0, json());
  EXPECT_FALSE(q.next_read());
  got = q.take_reads();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, none);
  EXPECT_EQ(got[1].id, down);
  EXPECT_FALSE(got[0].ok || got[1].ok);
  EXPECT_EQ(q.pending(), 1u);
}

TEST(BoardQueue, ADamagedQueueFileKeepsOnlyWholePosts) {
  Folder f;
  f.write("board_queue.json",
          R"([{"id":"a","board":"money","score":1},{"id":"b"},7,{"id":"c","board":"touches","score":"x"},)"
          R"({"id":"d","board":"touches","score":2}])");
  EXPECT_EQ(BoardQueue(f.str(), kUrl, "붕어빵").pending(), 2u);
  f.write("board_queue.json", "[{\"id\":\"a\",\"bo");
  EXPECT_EQ(BoardQueue(f.str(), kUrl, "붕어빵").pending(), 0u);
}

}  // namespace
}  // namespace bungeo::sdl
