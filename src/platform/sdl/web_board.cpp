#include "platform/sdl/web_board.h"

#include <emscripten.h>

namespace bungeo::sdl {

using nlohmann::json;

namespace {

WebBoard* the_board = nullptr;  // the page has one game, and the page's callbacks find it here

void store_saves() {
  EM_ASM({
    if (Module.bungeoSyncSaves) Module.bungeoSyncSaves();
  });
}

}  // namespace

WebBoard::WebBoard(GameServices& local, const BoardOptions& options, NicknameDialogs* dialogs)
    : local_(local),
      dialogs_(dialogs),
      suggestion_(options.suggestion),
      queue_(options.save_dir, options.url, options.nickname, store_saves) {
  if (local_.signed_in() && !options.nickname.empty()) queue_.want_account();
  the_board = this;
  pump();  // what the last visit left in the queue
}

WebBoard::~WebBoard() {
  if (the_board == this) the_board = nullptr;
}

bool WebBoard::signed_in() { return local_.signed_in() && (queue_.has_account() || queue_.wants_account()); }

void WebBoard::sign_in() {
  local_.sign_in();
  if (queue_.has_account() || queue_.wants_account() || asking_) return;
  if (queue_.nickname().empty() && dialogs_) {
    ask_nickname(suggestion_);
    return;
  }
  if (!queue_.nickname().empty()) queue_.want_account();
  pump();
}

void WebBoard::ask_nickname(const std::string& initial) {
  asking_ = true;
  dialogs_->ask(kNicknamePrompt, initial, [this](std::optional<std::string> name) {
    asking_ = false;
    if (!name) return;  // cancelled: signed out of the online board, as before
    if (name->empty()) {
      dialogs_->tell(kNicknameRefused, [this] { ask_nickname(""); });
      return;
    }
    queue_.set_nickname(*name);
    queue_.want_account();
    pump();
  });
}

void WebBoard::poll() {
  const std::string refused = queue_.take_refused();
  if (refused.empty() || !dialogs_ || asking_) return;
  asking_ = true;  // no second dialog while the message is up
  dialogs_->tell(kNicknameRefused, [this, refused] { ask_nickname(refused); });
}

void WebBoard::post_score(const std::string& board, double score) {
  local_.post_score(board, score);
  const std::string name = board_name(board);
  // The mini-games' scores count on the board only with their tickets (submit_verified); without
  // one they stay on this machine's boards.
  if (!bounded_board(name)) return;
  queue_.post(name, score);
  pump();
}

void WebBoard::submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                               const std::string& inputs) {
  const std::string name = board_name(board);
  const json in = json::parse(inputs, nullptr, false);
  if (name.empty() || in.is_discarded()) return;
  queue_.submit(name, score, ticket, in);
  pump();
}

void WebBoard::request_ticket(const std::string& game) {
  queue_.ask_ticket(game);
  pump();
}

int WebBoard::read_board(const std::string& board) {
  const int id = queue_.read(board);
  pump();
  return id;
}

void WebBoard::pump() {
  if (out_) return;
  out_ = queue_.next_read();
  if (!out_ && !waiting_) out_ = queue_.next();
  if (!out_) return;
  ++out_id_;
  const std::string url = queue_.url() + out_->path;
  const std::string body = out_->method == "GET" ? std::string() : out_->body.dump();
  EM_ASM({ Module.bungeoBoardFetch($0, UTF8ToString($1), UTF8ToString($2), UTF8ToString($3), UTF8ToString($4)); },
         out_id_, out_->method.c_str(), url.c_str(), body.c_str(), out_->token.c_str());
}

void WebBoard::answered(int call, long status, const char* body) {
  if (!out_ || call != out_id_) return;
  const BoardCall done = std::move(*out_);
  out_.reset();
  const json answer = json::parse(body ? body : "", nullptr, false);
  if (done.kind == BoardCall::Kind::kReadTop || done.kind == BoardCall::Kind::kReadMe) {
    queue_.answered_read(done, status, answer);
    pump();
    return;
  }
  if (queue_.answered(done, status, answer)) {
    pump();
    return;
  }
  waiting_ = true;
  EM_ASM(
      {
        setTimeout(
            function() { Module._bungeo_web_board_retry(); }, $0);
      },
      queue_.backoff_seconds() * 1000);
}

void WebBoard::retry() {
  waiting_ = false;
  pump();
}

}  // namespace bungeo::sdl

extern "C" {

// The answer to a request of Module.bungeoBoardFetch: its number, the HTTP status (0 when the
// board could not be reached) and the body.
EMSCRIPTEN_KEEPALIVE void bungeo_web_board_answer(int call, int status, const char* body) {
  if (bungeo::sdl::the_board) bungeo::sdl::the_board->answered(call, status, body);
}

EMSCRIPTEN_KEEPALIVE void bungeo_web_board_retry() {
  if (bungeo::sdl::the_board) bungeo::sdl::the_board->retry();
}

}  // extern "C"
