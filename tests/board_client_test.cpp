// The game's side of the online boards against the real bungeo-board server: the queue in the save
// folder keeps every score until the board has it, across a board that is down and a restart of
// the game; the token file is the player's alone; tickets arrive without the game waiting.
#include "platform/sdl/board_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "build_settings.h"

namespace bungeo::sdl {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct LocalBoards final : GameServices {
  bool signed_in() override { return on; }
  void sign_in() override { on = true; }
  void show_leaderboards() override {}
  void post_score(const std::string& board, double score) override { posted.emplace_back(board, score); }
  bool on = false;
  std::vector<std::pair<std::string, double>> posted;
};

size_t keep(char* d, size_t s, size_t n, void* out) {
  static_cast<std::string*>(out)->append(d, s * n);
  return s * n;
}

int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

// A real server on a fresh SQLite file; stop() and start() keep the file.
struct Board {
  fs::path dir =
      fs::temp_directory_path() / ("board-client-" + std::to_string(getpid()) + "-" +
                                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  int port = 0;
  pid_t pid = 0;
  Board() {
    fs::create_directories(dir / "save");
    port = free_port();
    start();
  }
  ~Board() {
    stop();
    fs::remove_all(dir);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  void start() {
    const std::string db = "sqlite:" + (dir / "board.db").string(), p = std::to_string(port);
    pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stderr);
      execl(BUNGEO_BOARD_BINARY, "bungeo-board", "--db", db.c_str(), "--port", p.c_str(), nullptr);
      _exit(127);
    }
    for (int i = 0; i < 200 && get("/healthz").first != 200; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
  }
  std::pair<long, json> get(const std::string& path, const std::string& token = "", const json* body = nullptr) {
    CURL* c = curl_easy_init();
    std::string out;
    const std::string data = body ? body->dump() : "";
    curl_slist* h = token.empty() ? nullptr : curl_slist_append(nullptr, ("Authorization: Bearer " + token).c_str());
    if (body) {
      h = curl_slist_append(h, "Content-Type: application/json");
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, data.c_str());
    }
    curl_easy_setopt(c, CURLOPT_URL, (url() + path).c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    long status = 0;
    if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(h);
    curl_easy_cleanup(c);
    return {status, json::parse(out, nullptr, false)};
  }
  std::string save() const { return (dir / "save").string(); }
  std::string token() const {
    std::ifstream in(dir / "save" / "board_token");
    std::string t;
    in >> t;
    return t;
  }
};

template <class F>
bool eventually(F&& f, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (f()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return f();
}

TEST(BoardClient, ScoresBeforeSignInWaitAndArriveAfterIt) {
  Board b;
  LocalBoards local;
  BoardClient client(local, {b.url(), b.save(), "붕어빵", ""});
  client.post_score(settings::kLeaderboardTime, 12.5);
  client.post_score(settings::kLeaderboardTouch, 30);
  client.post_score(settings::kLeaderboardContest, 5);  // no ticket: it stays on this machine
  EXPECT_EQ(local.posted.size(), 3u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(client.pending(), 2u);  // no account yet: kept in the queue
  client.sign_in();
  ASSERT_TRUE(eventually([&] { return client.pending() == 0; }));
  struct stat st {};
  ASSERT_EQ(stat((b.dir / "save" / "board_token").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string token = b.token();
  EXPECT_EQ(b.get("/v1/boards/time/me", token).second["score"], 12.5);
  EXPECT_EQ(b.get("/v1/boards/touches/me", token).second["score"], 30);
  EXPECT_EQ(b.get("/v1/boards/contest/me", token).second["rank"], nullptr);
}

TEST(BoardClient, ABoardThatIsDownLosesNothingAcrossARestartOfTheGame) {
  Board b;
  LocalBoards local;
  local.on = true;
  {
    BoardClient client(local, {b.url(), b.save(), "붕어빵", ""});
    // The settings panel posts the play time before its leaderboards entry signs in: the account
    // starts with it.
    client.post_score(settings::kLeaderboardTime, 6.5);
    client.post_score(settings::kLeaderboardMoney, 1);
    ASSERT_TRUE(eventually([&] { return client.has_account() && client.pending() == 0; }));
    b.stop();
    client.post_score(settings::kLeaderboardMoney, 100);
    client.post_score(settings::kLeaderboardTime, 7);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(client.pending(), 2u);
  }  // the game closes with the board still down
  const json queued = json::parse(std::ifstream(b.dir / "save" / "board_queue.json"));
  ASSERT_EQ(queued.size(), 2u);
  b.start();
  BoardClient again(local, {b.url(), b.save(), "붕어빵", ""});
  ASSERT_TRUE(eventually([&] { return again.pending() == 0; }));
  const std::string token = b.token();
  EXPECT_EQ(b.get("/v1/boards/money/me", token).second["score"], 100);
  EXPECT_EQ(b.get("/v1/boards/time/me", token).second["score"], 7);
}

TEST(BoardClient, TicketsArriveAndVerifiedResultsGoWithThem) {
  Board b;
  LocalBoards local;
  local.on = true;
  BoardClient client(local, {b.url(), b.save(), "낚시꾼", ""});
  EXPECT_FALSE(client.take_ticket("contest"));  // asked for nothing yet: the game plays on
  client.request_ticket("contest");
  std::optional<BoardTicket> t;
  ASSERT_TRUE(eventually([&] { return bool(t = client.take_ticket("contest")); }));
  EXPECT_EQ(t->id.size(), 32u);
  EXPECT_FALSE(client.take_ticket("contest"));  // once
  client.submit_verified(settings::kLeaderboardContest, 3, *t, R"({"presses":[300,310,320]})");
  ASSERT_TRUE(eventually([&] { return client.pending() == 0; }));
  EXPECT_EQ(b.get("/v1/boards/contest/me", b.token()).second["score"], 3);
  client.request_ticket("fishing");
  ASSERT_TRUE(eventually([&] { return bool(t = client.take_ticket("fishing")); }));
  EXPECT_NE(t->seed, 0u);
}

// The game's dialogs as sign-in uses them, answered by the test.
struct ScriptedDialogs final : NicknameDialogs {
  struct Open {
    std::string text, initial;
    bool text_input = false;
    std::function<void(std::optional<std::string>)> then_text;
    std::function<void()> then;
  };
  void ask(const std::string& prompt, const std::string& initial,
           std::function<void(std::optional<std::string>)> then) override {
    open.push_back({prompt, initial, true, std::move(then), nullptr});
  }
  void tell(const std::string& text, std::function<void()> then) override {
    open.push_back({text, "", false, nullptr, std::move(then)});
  }
  void answer(std::optional<std::string> text) {
    Open d = std::move(open.front());
    open.erase(open.begin());
    if (d.text_input)
      d.then_text(std::move(text));
    else
      d.then();
  }
  std::vector<Open> open;
};

// Sign-in asks the name with the game's text dialog; a name the board refuses is told in Korean
// and asked again with the refused name in the field; cancelling asks nothing of the board.
TEST(BoardClient, SignInAsksTheNicknameAndAsksAgainWhenTheBoardRefusesIt) {
  Board b;
  LocalBoards local;
  ScriptedDialogs dialogs;
  BoardClient client(local, {b.url(), b.save(), "", "붕어빵77"}, &dialogs);
  client.post_score(settings::kLeaderboardTime, 3);
  EXPECT_FALSE(client.signed_in());
  client.sign_in();
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_EQ(dialogs.open[0].text, kNicknamePrompt);
  EXPECT_EQ(dialogs.open[0].initial, "붕어빵77");
  client.sign_in();  // pressed again while the dialog is up: no second one
  EXPECT_EQ(dialogs.open.size(), 1u);
  dialogs.answer(std::nullopt);
  EXPECT_FALSE(client.signed_in()) << "cancelled";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(client.has_account());

  client.sign_in();
  ASSERT_EQ(dialogs.open.size(), 1u);
  dialogs.answer("");  // refused at once: the board is not asked
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_EQ(dialogs.open[0].text, kNicknameRefused);
  dialogs.answer(std::nullopt);
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_TRUE(dialogs.open[0].text_input);

  const std::string hidden = "붕어\u200b빵";  // a zero-width space inside
  dialogs.answer(json::parse("\"" + hidden + "\"").get<std::string>());
  EXPECT_TRUE(client.signed_in()) << "a name is given; the board answers later";
  ASSERT_TRUE(eventually([&] {
    client.poll();
    return !dialogs.open.empty();
  }));
  EXPECT_FALSE(client.signed_in());
  EXPECT_EQ(dialogs.open[0].text, kNicknameRefused);
  dialogs.answer(std::nullopt);
  ASSERT_EQ(dialogs.open.size(), 1u);
  EXPECT_EQ(dialogs.open[0].initial, json::parse("\"" + hidden + "\"").get<std::string>());
  dialogs.answer("붕어빵왕");
  ASSERT_TRUE(eventually([&] { return client.has_account() && client.pending() == 0; }));
  EXPECT_TRUE(client.signed_in());
  EXPECT_EQ(b.get("/v1/boards/time/me", b.token()).second["around"][0]["nickname"], "붕어빵왕");
  client.sign_in();
  EXPECT_TRUE(dialogs.open.empty()) << "signed in: nothing is asked";
}

// Reads answer once each, never within the call: the top 10 best first with the board's ranks and
// the player's own row beyond them; with the board gone the read is answered as failed.
TEST(BoardClient, ReadsGiveTheTopTenAndThePlayersRankAndAFailedReadIsAnswered) {
  Board b;
  for (int i = 0; i < 12; ++i) {
    const json who = {{"nickname", "p" + std::to_string(i)}, {"play_time", 100}};
    const std::string token = b.get("/v1/accounts", "", &who).second["token"];
    const json post = {{"id", "x" + std::to_string(i)}, {"board", "touches"}, {"score", 1000 + 10 * i}};
    ASSERT_EQ(b.get("/v1/scores", token, &post).first, 201);
  }
  LocalBoards local;
  local.on = true;
  BoardClient client(local, {b.url(), b.save(), "붕어빵", ""});
  client.post_score(settings::kLeaderboardTime, 60);
  client.post_score(settings::kLeaderboardTouch, 1005);  // between the 11th and the 12th
  ASSERT_TRUE(eventually([&] { return client.has_account() && client.pending() == 0; }));

  const int id = client.read_board(settings::kLeaderboardTouch);
  const int none = client.read_board("no such board");
  EXPECT_GE(id, 1);
  EXPECT_NE(none, id);
  std::vector<BoardRead> got;
  ASSERT_TRUE(eventually([&] {
    for (BoardRead& r : client.take_board_reads()) got.push_back(std::move(r));
    return got.size() == 2;
  }));
  EXPECT_TRUE(client.take_board_reads().empty()) << "each read is answered once";
  const BoardRead& r = got[0].id == id ? got[0] : got[1];
  const BoardRead& bad = got[0].id == id ? got[1] : got[0];
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.online);
  EXPECT_EQ(r.board, settings::kLeaderboardTouch);
  ASSERT_EQ(r.top.size(), 10u);
  for (size_t i = 0; i < r.top.size(); ++i) {
    EXPECT_EQ(r.top[i].rank, static_cast<int64_t>(i + 1));
    EXPECT_EQ(r.top[i].nickname, "p" + std::to_string(11 - i));
    EXPECT_EQ(r.top[i].score, 1110 - 10 * static_cast<double>(i));
    EXPECT_FALSE(r.top[i].verified);
  }
  ASSERT_TRUE(r.me);
  EXPECT_EQ(r.me->rank, 12);
  EXPECT_EQ(r.me->score, 1005);
  EXPECT_EQ(r.me->nickname, "붕어빵");
  EXPECT_EQ(bad.id, none);
  EXPECT_FALSE(bad.ok);

  // No score of the player on a board: the top stands, no row of theirs.
  const int fish = client.read_board(settings::kLeaderboardFish);
  got.clear();
  ASSERT_TRUE(eventually([&] {
    for (BoardRead& x : client.take_board_reads()) got.push_back(std::move(x));
    return !got.empty();
  }));
  EXPECT_EQ(got[0].id, fish);
  EXPECT_TRUE(got[0].ok);
  EXPECT_TRUE(got[0].top.empty());
  EXPECT_FALSE(got[0].me);

  b.stop();
  const int down = client.read_board(settings::kLeaderboardTouch);
  got.clear();
  ASSERT_TRUE(eventually([&] {
    for (BoardRead& x : client.take_board_reads()) got.push_back(std::move(x));
    return !got.empty();
  }));
  EXPECT_EQ(got[0].id, down);
  EXPECT_FALSE(got[0].ok);
  EXPECT_TRUE(got[0].top.empty());
}

}  // namespace
}  // namespace bungeo::sdl
