#include "platform/sdl/board_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "build_settings.h"

namespace bungeo::sdl {

using nlohmann::json;

namespace {

constexpr const char* kQueueFile = "board_queue.json";
constexpr const char* kTokenFile = "board_token";
constexpr int kMaxBackoffSeconds = 300;

std::string read_small_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str().substr(0, 1 << 20);
}

bool is_token(const std::string& t) {
  return t.size() == 64 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string board_name(const std::string& id) {
  if (id == settings::kLeaderboardMoney) return "money";
  if (id == settings::kLeaderboardTouch) return "touches";
  if (id == settings::kLeaderboardTime) return "time";
  if (id == settings::kLeaderboardFish) return "fishing";
  if (id == settings::kLeaderboardContest) return "contest";
  return "";
}

bool bounded_board(const std::string& name) { return name == "money" || name == "touches" || name == "time"; }

std::string new_post_id() {
  std::random_device rd;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
  return buf;
}

bool write_file_atomic(const std::string& path, const std::string& data, unsigned mode) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  fchmod(fd, mode);  // an old temporary file keeps its mode otherwise
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
#ifdef __EMSCRIPTEN__
  // The page's files live in memory and reach IndexedDB when the page copies the folder (the
  // `stored` callback): an fsync there would wait for that copy, which the page cannot do from
  // inside a callback of its own (the board's answers arrive in one).
  const bool ok = ::close(fd) == 0 && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
#else
  const bool ok = ::fsync(fd) == 0 && ::close(fd) == 0 && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  const int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return true;
#endif
}

BoardQueue::BoardQueue(std::string save_dir, std::string url, std::string nickname, std::function<void()> stored)
    : save_dir_(std::move(save_dir)), url_(std::move(url)), nickname_(std::move(nickname)), stored_(std::move(stored)) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
  // The token's first line; its second names the board that gave it. A token of another board is
  // never sent here (an address from a link must not learn it); one without an address predates
  // them and stays with the board it is used with.
  std::istringstream token_file(read_small_file(save_dir_ + "/" + kTokenFile));
  std::string token, owner;
  std::getline(token_file, token);
  std::getline(token_file, owner);
  if (is_token(token) && (owner.empty() || owner == url_)) token_ = token;
  const json q = json::parse(read_small_file(save_dir_ + "/" + kQueueFile), nullptr, false);
  if (q.is_array())
    for (const json& p : q)
      if (p.is_object() && p.contains("id") && p.contains("board") && p["board"].is_string() && p.contains("score") &&
          p["score"].is_number())
        queue_.push_back(p);
}

void BoardQueue::post(const std::string& board, double score) {
  enqueue({{"id", new_post_id()}, {"board", board}, {"score", score}});
}

void BoardQueue::submit(const std::string& board, double score, const BoardTicket& ticket, const json& inputs) {
  enqueue({{"id", new_post_id()}, {"board", board}, {"score", score}, {"ticket", ticket.id}, {"inputs", inputs}});
}

void BoardQueue::enqueue(json post) {
  const std::string board = post["board"];
  const double score = post["score"].get<double>();
  if (board == "time") best_queued_time_ = std::max(best_queued_time_, score);
  if (bounded_board(board) && !post.contains("ticket")) {
    // Only the best of a bounded board matters: a waiting post of it no higher goes.
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if ((*it)["board"] != board || it->contains("ticket")) continue;
      if ((*it)["score"].get<double>() >= score) return;
      queue_.erase(it);
      break;
    }
  }
  queue_.push_back(std::move(post));
  save_queue();
}

void BoardQueue::save_queue() {
  write_file_atomic(save_dir_ + "/" + kQueueFile, json(queue_).dump(), 0600);
  if (stored_) stored_();
}

void BoardQueue::ask_ticket(const std::string& game) {
  tickets_.erase(game);  // a ticket of an earlier opening is of no use now
  ticket_asks_.push_back(game);
}

std::optional<BoardTicket> BoardQueue::take_ticket(const std::string& game) {
  auto it = tickets_.find(game);
  if (it == tickets_.end()) return std::nullopt;
  BoardTicket t = it->second;
  tickets_.erase(it);
  return t;
}

int BoardQueue::read(const std::string& leaderboard_id) {
  const int id = next_read_id_++;
  read_asks_.push_back({id, leaderboard_id});
  return id;
}

std::vector<BoardRead> BoardQueue::take_reads() { return std::exchange(read_answers_, {}); }

std::optional<BoardCall> BoardQueue::next_read() {
  while (!reading_ && !read_asks_.empty()) {
    const ReadAsk ask = read_asks_.front();
    read_asks_.erase(read_asks_.begin());
    BoardRead r;
    r.id = ask.id;
    r.board = ask.board;
    r.online = true;
    if (board_name(ask.board).empty()) {
      read_answers_.push_back(std::move(r));  // no such board: failed
      continue;
    }
    reading_ = Reading{std::move(r), false};
  }
  if (!reading_) return std::nullopt;
  BoardCall c;
  c.method = "GET";
  c.read = reading_->answer.id;
  const std::string name = board_name(reading_->answer.board);
  if (!reading_->top_done) {
    c.kind = BoardCall::Kind::kReadTop;
    c.path = "/v1/boards/" + name + "?n=10";  // anyone may read it: no token
  } else {
    c.kind = BoardCall::Kind::kReadMe;
    c.path = "/v1/boards/" + name + "/me?k=0";
    c.token = token_;
  }
  return c;
}

namespace {

// One entry of the board's answer as a row; false when it is not what the board sends.
bool board_row(const json& e, BoardRow& out) {
  if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("score") ||
      !e["score"].is_number())
    return false;
  out.rank = e["rank"].get<int64_t>();
  out.score = e["score"].get<double>();
  out.nickname = e.contains("nickname") && e["nickname"].is_string() ? e["nickname"].get<std::string>() : "";
  out.verified = e.contains("verified") && e["verified"].is_boolean() && e["verified"].get<bool>();
  return true;
}

}  // namespace

// The top 10, then with an account the player's own row. Any answer that is not what the board
// sends makes the whole read a failure.
void BoardQueue::answered_read(const BoardCall& call, long status, const json& out) {
  if (!reading_ || reading_->answer.id != call.read) return;
  BoardRead& r = reading_->answer;
  const auto finish = [&](bool ok) {
    r.ok = ok;
    if (!ok) {
      r.top.clear();
      r.me.reset();
    }
    read_answers_.push_back(std::move(r));
    reading_.reset();
  };
  if (call.kind == BoardCall::Kind::kReadTop) {
    if (status != 200 || !out.is_object() || !out.contains("entries") || !out["entries"].is_array())
      return finish(false);
    for (const json& e : out["entries"]) {
      BoardRow b;
      if (!board_row(e, b)) return finish(false);
      if (r.top.size() < 10) r.top.push_back(std::move(b));
    }
    if (token_.empty()) return finish(true);  // no account: no row of the player's
    reading_->top_done = true;
    return;
  }
  // 401: the board no longer knows the token; the top 10 still stands.
  if (status == 401) return finish(true);
  if (status != 200 || !out.is_object() || !out.contains("rank")) return finish(false);
  if (out["rank"].is_null()) return finish(true);  // no score of the player's there
  if (!out["rank"].is_number_integer() || !out.contains("around") || !out["around"].is_array()) return finish(false);
  for (const json& e : out["around"]) {
    BoardRow b;
    if (board_row(e, b) && b.rank == out["rank"].get<int64_t>()) r.me = std::move(b);
  }
  finish(r.me.has_value());
}

bool BoardQueue::has_work() const {
  return (!queue_.empty() || !ticket_asks_.empty()) && (want_account_ || !token_.empty());
}

std::optional<BoardCall> BoardQueue::next() {
  if (queue_.empty() && ticket_asks_.empty()) return std::nullopt;
  BoardCall c;
  if (token_.empty()) {
    if (!want_account_) return std::nullopt;  // posts before sign-in wait for it
    c.kind = BoardCall::Kind::kAccount;
    c.path = "/v1/accounts";
    c.body = {{"nickname", nickname_}, {"play_time", best_queued_time_}};
    return c;
  }
  c.token = token_;
  if (!ticket_asks_.empty()) {
    c.kind = BoardCall::Kind::kTicket;
    c.path = "/v1/tickets";
    c.game = ticket_asks_.front();
    c.body = {{"game", c.game}};
    ticket_asks_.erase(ticket_asks_.begin());  // asked once: nothing waits for it
    return c;
  }
  c.kind = BoardCall::Kind::kPost;
  c.path = "/v1/scores";
  c.body = queue_.front();
  return c;
}

bool BoardQueue::answered(const BoardCall& call, long status, const json& out) {
  if (call.kind == BoardCall::Kind::kReadTop || call.kind == BoardCall::Kind::kReadMe) {
    answered_read(call, status, out);  // a read never backs the posts off
    return true;
  }
  const bool ok = [&] {
    if (status == 401 && !call.token.empty() && call.token == token_) {
      // The board no longer knows this token: a new account, and the work goes again.
      token_.clear();
      return false;
    }
    switch (call.kind) {
      case BoardCall::Kind::kAccount: {
        if (status == 400 && out.is_object() && out.value("error", "") == "bad_nickname") {
          // Not worth sending again: the player is asked for another name.
          want_account_ = false;
          refused_ = call.body.value("nickname", "");
          nickname_.clear();
          return false;
        }
        if (status != 201 || !out.is_object() || !out.contains("token") || !out["token"].is_string()) return false;
        const std::string token = out["token"];
        if (!is_token(token) || !write_file_atomic(save_dir_ + "/" + kTokenFile, token + "\n" + url_ + "\n", 0600))
          return false;
        if (stored_) stored_();
        token_ = token;
        return true;
      }
      case BoardCall::Kind::kTicket: {
        if (status != 201 || !out.is_object()) return status == 400;  // refused: not worth asking again
        BoardTicket t{out.value("ticket", ""), 0};
        if (out.contains("seed") && out["seed"].is_string()) {
          try {
            t.seed = std::stoull(out["seed"].get<std::string>());
          } catch (const std::exception&) {
            return true;  // a ticket the game cannot read: it plays without one
          }
        }
        if (!t.id.empty()) tickets_[call.game] = t;
        return true;
      }
      case BoardCall::Kind::kPost:
        // Taken (201), taken before (200) or refused for good (400, 413): the post leaves the queue.
        // Not reached, rate-limited or the board's database down: it stays for the next try.
        if (status == 200 || status == 201 || status == 400 || status == 413) {
          if (!queue_.empty() && queue_.front()["id"] == call.body["id"]) {
            queue_.erase(queue_.begin());
            save_queue();
          }
          return true;
        }
        return false;
      case BoardCall::Kind::kReadTop:
      case BoardCall::Kind::kReadMe:
        break;
    }
    return false;
  }();
  failures_ = ok ? 0 : std::min(failures_ + 1, 16);
  return ok;
}

int BoardQueue::backoff_seconds() const {
  if (failures_ == 0) return 0;
  return std::min(kMaxBackoffSeconds, 1 << std::min(failures_ - 1, 9));
}

}  // namespace bungeo::sdl
