#pragma once
// The online leaderboards, for a game given a board's address: the local stand-in keeps showing
// this machine's records, and every score also goes to the board through a queue in the save
// folder (board_queue.json) that a worker thread sends with libcurl, retrying with backoff until the
// board has it; each post has an id, so a post sent twice counts once. The account's token lives in
// board_token in the save folder, readable by the player alone. Nothing here ever waits on the
// network: the game's calls return at once.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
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

// Sign-in: with a nickname given beforehand, the account is made with it; otherwise sign_in() asks
// the player for one with the game's text dialog, and signed_in() is true once a name is given.
// The account is made when the board answers (a board that is down is tried again with backoff);
// a name the board refuses is told to the player in Korean and asked again, with the refused name
// in the field. Cancelling leaves the player signed out of the online board, as before.
class BoardClient final : public GameServices {
 public:
  BoardClient(GameServices& local, BoardOptions options, NicknameDialogs* dialogs = nullptr);
  ~BoardClient() override;
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  bool signed_in() override;
  void sign_in() override;
  void show_leaderboards() override { local_.show_leaderboards(); }
  void post_score(const std::string& board, double score) override;
  void request_ticket(const std::string& game) override;
  std::optional<BoardTicket> take_ticket(const std::string& game) override;
  void submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                       const std::string& inputs) override;
  // The online board's top 10 and the player's rank, read by the worker ahead of any post.
  int read_board(const std::string& board) override;
  std::vector<BoardRead> take_board_reads() override;

  // Posts not yet taken by the board (for tests and the leaderboard screen).
  size_t pending();
  bool has_account();
  // Once a frame, on the game's thread: tells the player what the board answered to sign-in.
  void poll();

 private:
  struct ReadAsk {
    int id;
    std::string board;  // the leaderboard id
  };
  void run();
  BoardRead read_online(const ReadAsk& ask);
  bool send_one();
  bool ensure_account();
  void enqueue(nlohmann::json post);
  void save_queue();  // under mu_
  long http(const std::string& method, const std::string& path, const nlohmann::json* body, nlohmann::json* out);

  void ask_nickname(const std::string& initial);

  GameServices& local_;
  BoardOptions options_;
  NicknameDialogs* dialogs_;
  bool asking_ = false;   // the nickname dialog is open (game thread only)
  std::string nickname_;  // the name the account is made with
  std::string refused_;   // a name the board refused, not yet told to the player
  std::mutex mu_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool want_account_ = false;
  std::string token_;
  std::vector<nlohmann::json> queue_;           // oldest first
  std::vector<std::string> ticket_asks_;        // games whose ticket is wanted
  std::map<std::string, BoardTicket> tickets_;  // arrived, by game
  double best_queued_time_ = 0;                 // play time (minutes) reported: the account's at sign-up
  std::vector<ReadAsk> read_asks_;              // oldest first
  std::vector<BoardRead> read_answers_;         // answered, not yet taken
  int next_read_ = 1;
  int failures_ = 0;
  std::thread worker_;
};

// The board's name of a leaderboard id of the build settings, or "" for an unknown id.
std::string board_name(const std::string& leaderboard_id);

// Writes the file whole or not at all (temporary file, fsync, rename, fsync of the folder), with
// the given permissions.
bool write_file_atomic(const std::string& path, const std::string& data, unsigned mode);

}  // namespace bungeo::sdl
