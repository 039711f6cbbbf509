#pragma once
// What the game owes the online board, whatever carries it (libcurl on the desktop, the browser's
// fetch on the page): the scores waiting in board_queue.json in the save folder, oldest first, each
// with an id so that one sent twice counts once; the tickets asked for and those that arrived; the
// account's token in board_token (readable by the player alone, never part of a save export).
// It says which request to send next and takes the board's answer; the carrier sends one at a time
// and waits backoff_seconds() after an answer that did not go through. Not thread-safe: a carrier
// with threads holds its own lock around it.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/services.h"

namespace bungeo::sdl {

struct BoardOptions {
  std::string url;         // http(s)://host[:port], no trailing slash
  std::string save_dir;    // the queue and the token live here
  std::string nickname;    // the account's name, given beforehand: sign-in then asks nothing
  std::string suggestion;  // what the nickname dialog holds when it opens (when no nickname is given)
};

// How sign-in talks to the player: the game's own text dialog and message, answered later.
class NicknameDialogs {
 public:
  virtual ~NicknameDialogs() = default;
  // nullopt when the player cancels.
  virtual void ask(const std::string& prompt, const std::string& initial,
                   std::function<void(std::optional<std::string>)> then) = 0;
  virtual void tell(const std::string& text, std::function<void()> then) = 0;
};

// The texts of sign-in.
inline constexpr const char* kNicknamePrompt = "리더보드에 쓸 이름을 적어 주세요#(한글, 영문, 숫자 1~12자)";
inline constexpr const char* kNicknameRefused = "쓸 수 없는 이름입니다.#한글, 영문, 숫자만 1~12자까지#쓸 수 있습니다.";

// One request to the board.
struct BoardCall {
  enum class Kind { kAccount, kTicket, kPost, kReadTop, kReadMe };
  Kind kind = Kind::kPost;
  std::string method = "POST";
  std::string path;
  nlohmann::json body;
  std::string token;  // "" for none
  std::string game;   // the ticket's game
  int read = 0;       // the read's id
};

class BoardQueue {
 public:
  // url: the board's address (a token belongs to the board that gave it); stored: called after each
  // write of the queue or the token (the page copies its save folder to lasting storage then).
  BoardQueue(std::string save_dir, std::string url, std::string nickname, std::function<void()> stored = {});

  // The player signed in with this name: an account is made on the board with it when there is
  // something to send.
  void want_account() { want_account_ = true; }
  void set_nickname(const std::string& name) { nickname_ = name; }
  const std::string& nickname() const { return nickname_; }
  bool wants_account() const { return want_account_; }
  // A name the board refused at sign-up (the player is to be asked again), once; "" when none.
  std::string take_refused() { return std::exchange(refused_, {}); }
  // A score of a board whose bounds the board checks (money, touches, time); a waiting post of it
  // no higher than this one goes.
  void post(const std::string& board, double score);
  // A mini-game's result with its ticket and the inputs that made it.
  void submit(const std::string& board, double score, const BoardTicket& ticket, const nlohmann::json& inputs);
  void ask_ticket(const std::string& game);
  std::optional<BoardTicket> take_ticket(const std::string& game);

  // A read of a board for the leaderboard screen (the contract in services.h): its id; each read
  // is answered once, in take_reads().
  int read(const std::string& leaderboard_id);
  std::vector<BoardRead> take_reads();

  // The read request to send now: reads go first and never wait for the posts' backoff (the
  // player is looking at the screen that asked). nullopt when no read is wanted.
  std::optional<BoardCall> next_read();
  void answered_read(const BoardCall& call, long status, const nlohmann::json& out);

  // True when there are posts or tickets to send and an account to send them with (or the player
  // has signed in, so that one is made first).
  bool has_work() const;
  // The request to send now, nullopt when there is nothing to do.
  std::optional<BoardCall> next();
  // The board's answer to it (status 0: none came). True when the work went on; false when the
  // carrier should wait backoff_seconds() before the next request.
  bool answered(const BoardCall& call, long status, const nlohmann::json& out);
  // 1 s after the first answer that did not go through, doubling to 5 min.
  int backoff_seconds() const;

  size_t pending() const { return queue_.size(); }
  bool has_account() const { return !token_.empty(); }
  const std::string& url() const { return url_; }

 private:
  void enqueue(nlohmann::json post);
  void save_queue();

  std::string save_dir_, url_, nickname_, refused_;
  std::function<void()> stored_;
  bool want_account_ = false;
  std::string token_;
  std::vector<nlohmann::json> queue_;           // oldest first
  std::vector<std::string> ticket_asks_;        // games whose ticket is wanted
  std::map<std::string, BoardTicket> tickets_;  // arrived, by game
  double best_queued_time_ = 0;                 // play time (minutes) reported: the account's at sign-up
  int failures_ = 0;
  struct ReadAsk {
    int id;
    std::string board;  // the leaderboard id
  };
  struct Reading {
    BoardRead answer;
    bool top_done = false;  // the top 10 has arrived; the player's own row is wanted
  };
  std::vector<ReadAsk> read_asks_;       // oldest first
  std::optional<Reading> reading_;       // the read under way
  std::vector<BoardRead> read_answers_;  // answered, not yet taken
  int next_read_id_ = 1;
};

// The board's name of a leaderboard id of the build settings, or "" for an unknown id.
std::string board_name(const std::string& leaderboard_id);
// The boards whose scores the board holds to the game's bounds instead of replaying them.
bool bounded_board(const std::string& name);
// A fresh post id (128 random bits in hex).
std::string new_post_id();

// Writes the file whole or not at all (temporary file, fsync, rename, fsync of the folder), with
// the given permissions.
bool write_file_atomic(const std::string& path, const std::string& data, unsigned mode);

}  // namespace bungeo::sdl
