#include "platform/sdl/board_client.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

size_t collect(char* data, size_t size, size_t n, void* out) {
  auto* s = static_cast<std::string*>(out);
  if (s->size() + size * n > (1u << 20)) return 0;  // no answer of the board is this long
  s->append(data, size * n);
  return size * n;
}

std::string read_small_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str().substr(0, 1 << 20);
}

std::string new_post_id() {
  std::random_device rd;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
  return buf;
}

bool bounded_board(const std::string& name) { return name == "money" || name == "touches" || name == "time"; }

}  // namespace

std::string board_name(const std::string& id) {
  if (id == settings::kLeaderboardMoney) return "money";
  if (id == settings::kLeaderboardTouch) return "touches";
  if (id == settings::kLeaderboardTime) return "time";
  if (id == settings::kLeaderboardFish) return "fishing";
  if (id == settings::kLeaderboardContest) return "contest";
  return "";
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
}

BoardClient::BoardClient(GameServices& local, BoardOptions options, NicknameDialogs* dialogs)
    : local_(local), options_(std::move(options)), dialogs_(dialogs), nickname_(options_.nickname) {
  while (!options_.url.empty() && options_.url.back() == '/') options_.url.pop_back();
  token_ = read_small_file(options_.save_dir + "/" + kTokenFile);
  if (token_.size() != 64) token_.clear();
  const json q = json::parse(read_small_file(options_.save_dir + "/" + kQueueFile), nullptr, false);
  if (q.is_array())
    for (const json& p : q)
      if (p.is_object() && p.contains("id") && p.contains("board")) queue_.push_back(p);
  // A player signed in before the board was set up gets an account at once only with a name
  // given beforehand; otherwise the leaderboards entry asks for one.
  want_account_ = local_.signed_in() && !nickname_.empty();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  worker_ = std::thread([this] { run(); });
}

BoardClient::~BoardClient() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

bool BoardClient::signed_in() {
  if (!local_.signed_in()) return false;
  std::lock_guard lock(mu_);
  return !token_.empty() || want_account_;
}

void BoardClient::sign_in() {
  local_.sign_in();
  bool ask = false;
  {
    std::lock_guard lock(mu_);
    if (!token_.empty() || want_account_ || asking_) return;
    ask = nickname_.empty() && dialogs_;
    if (!ask && !nickname_.empty()) want_account_ = true;
  }
  if (ask) ask_nickname(options_.suggestion);
  wake_.notify_all();
}

void BoardClient::ask_nickname(const std::string& initial) {
  asking_ = true;
  dialogs_->ask(kNicknamePrompt, initial, [this](std::optional<std::string> name) {
    asking_ = false;
    if (!name) return;  // cancelled: signed out of the online board, as before
    if (name->empty()) {
      dialogs_->tell(kNicknameRefused, [this] { ask_nickname(""); });
      return;
    }
    {
      std::lock_guard lock(mu_);
      nickname_ = *name;
      want_account_ = true;
    }
    wake_.notify_all();
  });
}

void BoardClient::poll() {
  std::string refused;
  {
    std::lock_guard lock(mu_);
    refused = std::exchange(refused_, {});
  }
  if (refused.empty() || !dialogs_ || asking_) return;
  asking_ = true;  // no second dialog while the message is up
  dialogs_->tell(kNicknameRefused, [this, refused] { ask_nickname(refused); });
}

void BoardClient::post_score(const std::string& board, double score) {
  local_.post_score(board, score);
  const std::string name = board_name(board);
  // The mini-games' scores count on the board only with their tickets (submit_verified); without
  // one they stay on this machine's boards.
  if (!bounded_board(name)) return;
  enqueue({{"id", new_post_id()}, {"board", name}, {"score", score}});
}

void BoardClient::submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                                  const std::string& inputs) {
  const std::string name = board_name(board);
  json in = json::parse(inputs, nullptr, false);
  if (name.empty() || in.is_discarded()) return;
  enqueue({{"id", new_post_id()}, {"board", name}, {"score", score}, {"ticket", ticket.id}, {"inputs", in}});
}

void BoardClient::enqueue(json post) {
  {
    std::lock_guard lock(mu_);
    const std::string board = post["board"];
    if (board == "time") best_queued_time_ = std::max(best_queued_time_, post["score"].get<double>());
    if (bounded_board(board)) {
      // Only the best of a bounded board matters: a waiting post of it no higher goes.
      for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if ((*it)["board"] != board || it->contains("ticket")) continue;
        if ((*it)["score"].get<double>() >= post["score"].get<double>()) return;
        queue_.erase(it);
        break;
      }
    }
    queue_.push_back(std::move(post));
    save_queue();
  }
  wake_.notify_all();
}

void BoardClient::save_queue() { write_file_atomic(options_.save_dir + "/" + kQueueFile, json(queue_).dump(), 0600); }

void BoardClient::request_ticket(const std::string& game) {
  {
    std::lock_guard lock(mu_);
    tickets_.erase(game);  // a ticket of an earlier opening is of no use now
    ticket_asks_.push_back(game);
  }
  wake_.notify_all();
}

std::optional<BoardTicket> BoardClient::take_ticket(const std::string& game) {
  std::lock_guard lock(mu_);
  auto it = tickets_.find(game);
  if (it == tickets_.end()) return std::nullopt;
  BoardTicket t = it->second;
  tickets_.erase(it);
  return t;
}

size_t BoardClient::pending() {
  std::lock_guard lock(mu_);
  return queue_.size();
}

bool BoardClient::has_account() {
  std::lock_guard lock(mu_);
  return !token_.empty();
}

long BoardClient::http(const std::string& method, const std::string& path, const json* body, json* out) {
  CURL* c = curl_easy_init();
  if (!c) return 0;
  std::string answer, token;
  {
    std::lock_guard lock(mu_);
    token = token_;
  }
  const std::string url = options_.url + path;
  const std::string data = body ? body->dump() : std::string();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (body) curl_easy_setopt(c, CURLOPT_POSTFIELDS, data.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  long status = 0;
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  if (out) *out = json::parse(answer, nullptr, false);
  return status;
}

bool BoardClient::ensure_account() {
  {
    std::lock_guard lock(mu_);
    if (!token_.empty()) return true;
    if (!want_account_) return false;
  }
  double play_time = 0;
  std::string nickname;
  {
    std::lock_guard lock(mu_);
    play_time = best_queued_time_;
    nickname = nickname_;
  }
  const json body = {{"nickname", nickname}, {"play_time", play_time}};
  json out;
  const long status = http("POST", "/v1/accounts", &body, &out);
  if (status == 400 && out.is_object() && out.value("error", "") == "bad_nickname") {
    // Not worth sending again: the player is asked for another name (poll).
    std::lock_guard lock(mu_);
    want_account_ = false;
    refused_ = nickname;
    nickname_.clear();
    return false;
  }
  if (status != 201 || !out.is_object() || !out["token"].is_string()) return false;
  const std::string token = out["token"];
  if (!write_file_atomic(options_.save_dir + "/" + kTokenFile, token, 0600)) return false;
  std::lock_guard lock(mu_);
  token_ = token;
  return true;
}

// One piece of work: a wanted ticket, else the oldest post. False when the board could not be
// reached or did not answer (the worker then backs off).
bool BoardClient::send_one() {
  if (!ensure_account()) return false;
  std::string game;
  json post;
  {
    std::lock_guard lock(mu_);
    if (!ticket_asks_.empty()) {
      game = ticket_asks_.front();
      ticket_asks_.erase(ticket_asks_.begin());
    } else if (!queue_.empty()) {
      post = queue_.front();
    } else {
      return true;
    }
  }
  if (!game.empty()) {
    const json body = {{"game", game}};
    json out;
    const long status = http("POST", "/v1/tickets", &body, &out);
    if (status != 201 || !out.is_object()) return status == 400;  // refused: not worth asking again
    BoardTicket t{out.value("ticket", ""), 0};
    if (out.contains("seed")) t.seed = std::stoull(out["seed"].get<std::string>());
    std::lock_guard lock(mu_);
    tickets_[game] = t;
    return true;
  }
  const long status = http("POST", "/v1/scores", &post, nullptr);
  if (status == 401) {
    // The board no longer knows this token: a new account, and the post goes again.
    std::lock_guard lock(mu_);
    token_.clear();
    return false;
  }
  // Taken (201), taken before (200) or refused for good (400, 413): the post leaves the queue.
  // Not reached, rate-limited or the board's database down: it stays for the next try.
  if (status == 200 || status == 201 || status == 400 || status == 413) {
    std::lock_guard lock(mu_);
    if (!queue_.empty() && queue_.front()["id"] == post["id"]) {
      queue_.erase(queue_.begin());
      save_queue();
    }
    return true;
  }
  return false;
}

int BoardClient::read_board(const std::string& board) {
  int id = 0;
  {
    std::lock_guard lock(mu_);
    id = next_read_++;
    read_asks_.push_back({id, board});
  }
  wake_.notify_all();
  return id;
}

std::vector<BoardRead> BoardClient::take_board_reads() {
  std::lock_guard lock(mu_);
  return std::exchange(read_answers_, {});
}

// The top 10 (anyone may read it) and, with an account, the player's own row. Any answer that is
// not what the board sends makes the whole read a failure.
BoardRead BoardClient::read_online(const ReadAsk& ask) {
  BoardRead r;
  r.id = ask.id;
  r.board = ask.board;
  r.online = true;
  const std::string name = board_name(ask.board);
  if (name.empty()) return r;
  const auto row = [](const json& e, BoardRow& out) {
    if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("score") ||
        !e["score"].is_number())
      return false;
    out.rank = e["rank"].get<int64_t>();
    out.score = e["score"].get<double>();
    out.nickname = e.contains("nickname") && e["nickname"].is_string() ? e["nickname"].get<std::string>() : "";
    out.verified = e.contains("verified") && e["verified"].is_boolean() && e["verified"].get<bool>();
    return true;
  };
  json top;
  if (http("GET", "/v1/boards/" + name + "?n=10", nullptr, &top) != 200 || !top.is_object() ||
      !top.contains("entries") || !top["entries"].is_array())
    return r;
  for (const json& e : top["entries"]) {
    BoardRow b;
    if (!row(e, b)) return r;
    if (r.top.size() < 10) r.top.push_back(std::move(b));
  }
  if (has_account()) {
    json me;
    const long status = http("GET", "/v1/boards/" + name + "/me?k=0", nullptr, &me);
    // 401: the board no longer knows the token; the top 10 still stands.
    if (status != 200 && status != 401) return r;
    if (status == 200) {
      if (!me.is_object() || !me.contains("rank")) return r;
      if (!me["rank"].is_null()) {
        if (!me.contains("around") || !me["around"].is_array()) return r;
        for (const json& e : me["around"]) {
          BoardRow b;
          if (row(e, b) && b.rank == me["rank"].get<int64_t>()) r.me = std::move(b);
        }
        if (!r.me) return r;
      }
    }
  }
  r.ok = true;
  return r;
}

// Reads go first and are never held back by the posts' backoff: the player is looking at the
// screen that asked for them.
void BoardClient::run() {
  std::unique_lock lock(mu_);
  auto next_try = std::chrono::steady_clock::now();
  while (!stop_) {
    if (!read_asks_.empty()) {
      const ReadAsk ask = read_asks_.front();
      read_asks_.erase(read_asks_.begin());
      lock.unlock();
      BoardRead answer = read_online(ask);
      lock.lock();
      read_answers_.push_back(std::move(answer));
      continue;
    }
    const bool work = (!queue_.empty() || !ticket_asks_.empty()) && (want_account_ || !token_.empty());
    if (!work) {
      wake_.wait(lock);
      continue;
    }
    if (std::chrono::steady_clock::now() < next_try) {
      wake_.wait_until(lock, next_try);  // a read or the end wakes it sooner
      continue;
    }
    lock.unlock();
    const bool ok = send_one();
    lock.lock();
    if (ok) {
      failures_ = 0;
      continue;
    }
    failures_ = std::min(failures_ + 1, 16);
    const int wait = std::min(kMaxBackoffSeconds, 1 << std::min(failures_ - 1, 9));
    next_try = std::chrono::steady_clock::now() + std::chrono::seconds(wait);
  }
}

}  // namespace bungeo::sdl
#endif
