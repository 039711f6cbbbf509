#include "platform/sdl/board_client.h"

#ifndef __EMSCRIPTEN__
#include <chrono>
#include <cstdio>

#include "platform/sdl/late_libraries.h"

namespace bungeo::sdl {

using nlohmann::json;

namespace {

size_t collect(char* data, size_t size, size_t n, void* out) {
  auto* s = static_cast<std::string*>(out);
  if (s->size() + size * n > (1u << 20)) return 0;  // no answer of the board is this long
  s->append(data, size * n);
  return size * n;
}

}  // namespace

BoardClient::BoardClient(GameServices& local, const BoardOptions& options, NicknameDialogs* dialogs)
    : local_(local),
      dialogs_(dialogs),
      suggestion_(options.suggestion),
      queue_(options.save_dir, options.url, options.nickname) {
  // A player signed in before the board was set up gets an account at once only with a name
  // given beforehand; otherwise the leaderboards entry asks for one.
  if (local_.signed_in() && !options.nickname.empty()) queue_.want_account();
  // Without libcurl nothing reaches the board: the scores wait in the queue for a later run.
  if ((curl_ = curl_calls()) != nullptr)
    curl_->global_init(CURL_GLOBAL_DEFAULT);
  else
    std::fprintf(stderr, "bungeo: no web client for the online boards: %s\n", curl_error().c_str());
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
  return queue_.has_account() || queue_.wants_account();
}

void BoardClient::sign_in() {
  local_.sign_in();
  bool ask = false;
  {
    std::lock_guard lock(mu_);
    if (queue_.has_account() || queue_.wants_account() || asking_) return;
    ask = queue_.nickname().empty() && dialogs_;
    if (!ask && !queue_.nickname().empty()) queue_.want_account();
  }
  if (ask) ask_nickname(suggestion_);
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
      queue_.set_nickname(*name);
      queue_.want_account();
    }
    wake_.notify_all();
  });
}

void BoardClient::poll() {
  std::string refused;
  {
    std::lock_guard lock(mu_);
    refused = queue_.take_refused();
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
  {
    std::lock_guard lock(mu_);
    queue_.post(name, score);
  }
  wake_.notify_all();
}

void BoardClient::submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                                  const std::string& inputs) {
  const std::string name = board_name(board);
  const json in = json::parse(inputs, nullptr, false);
  if (name.empty() || in.is_discarded()) return;
  {
    std::lock_guard lock(mu_);
    queue_.submit(name, score, ticket, in);
  }
  wake_.notify_all();
}

void BoardClient::request_ticket(const std::string& game) {
  {
    std::lock_guard lock(mu_);
    queue_.ask_ticket(game);
  }
  wake_.notify_all();
}

std::optional<BoardTicket> BoardClient::take_ticket(const std::string& game) {
  std::lock_guard lock(mu_);
  return queue_.take_ticket(game);
}

int BoardClient::read_board(const std::string& board) {
  int id = 0;
  {
    std::lock_guard lock(mu_);
    id = queue_.read(board);
  }
  wake_.notify_all();
  return id;
}

std::vector<BoardRead> BoardClient::take_board_reads() {
  std::lock_guard lock(mu_);
  return queue_.take_reads();
}

size_t BoardClient::pending() {
  std::lock_guard lock(mu_);
  return queue_.pending();
}

bool BoardClient::has_account() {
  std::lock_guard lock(mu_);
  return queue_.has_account();
}

long BoardClient::http(const BoardCall& call, json* out) {
  CURL* c = curl_ ? curl_->easy_init() : nullptr;
  if (!c) return 0;
  std::string answer;
  const std::string url = queue_.url() + call.path;  // the address never changes: no lock needed
  const std::string data = call.method == "GET" ? std::string() : call.body.dump();
  curl_slist* headers = curl_->slist_append(nullptr, "Content-Type: application/json");
  if (!call.token.empty()) headers = curl_->slist_append(headers, ("Authorization: Bearer " + call.token).c_str());
  curl_->easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_->easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_->easy_setopt(c, CURLOPT_CUSTOMREQUEST, call.method.c_str());
  if (call.method != "GET") curl_->easy_setopt(c, CURLOPT_POSTFIELDS, data.c_str());
  curl_->easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_->easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  curl_->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_->easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  long status = 0;
  if (curl_->easy_perform(c) == CURLE_OK) curl_->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_->slist_free_all(headers);
  curl_->easy_cleanup(c);
  *out = json::parse(answer, nullptr, false);
  return status;
}

// Reads go first and are never held back by the posts' backoff: the player is looking at the
// screen that asked for them.
void BoardClient::run() {
  std::unique_lock lock(mu_);
  auto next_try = std::chrono::steady_clock::now();
  while (!stop_) {
    std::optional<BoardCall> call = queue_.next_read();
    const bool read = call.has_value();
    if (!read) {
      if (!queue_.has_work()) {
        wake_.wait(lock);
        continue;
      }
      if (std::chrono::steady_clock::now() < next_try) {
        wake_.wait_until(lock, next_try);  // a read or the end wakes it sooner
        continue;
      }
      call = queue_.next();
      if (!call) continue;
    }
    lock.unlock();
    json out;
    const long status = http(*call, &out);
    lock.lock();
    if (read) {
      queue_.answered_read(*call, status, out);
    } else if (!queue_.answered(*call, status, out)) {
      next_try = std::chrono::steady_clock::now() + std::chrono::seconds(queue_.backoff_seconds());
    }
  }
}

}  // namespace bungeo::sdl
#endif
