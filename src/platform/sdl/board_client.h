#pragma once
// The online leaderboards on the desktop, for a game given a board's address: the local stand-in
// keeps showing this machine's records, and every score also goes to the board through the queue
// in the save folder (board_queue.h), which a worker thread sends with libcurl, one request at a
// time, backing off while the board cannot be reached. Nothing here ever waits on the network:
// the game's calls return at once.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdl/board_queue.h"
#include "services/services.h"

namespace bungeo::sdl {

struct CurlCalls;

// Sign-in: with a nickname given beforehand, the account is made with it; otherwise sign_in() asks
// the player for one with the game's text dialog, and signed_in() is true once a name is given.
// The account is made when the board answers (a board that is down is tried again with backoff);
// a name the board refuses is told to the player in Korean and asked again, with the refused name
// in the field. Cancelling leaves the player signed out of the online board, as before.
class BoardClient final : public GameServices {
 public:
  BoardClient(GameServices& local, const BoardOptions& options, NicknameDialogs* dialogs = nullptr);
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
  void run();
  long http(const BoardCall& call, nlohmann::json* out);
  void ask_nickname(const std::string& initial);

  GameServices& local_;
  NicknameDialogs* dialogs_;
  std::string suggestion_;
  bool asking_ = false;  // the nickname dialog is open (game thread only)
  std::mutex mu_;
  std::condition_variable wake_;
  bool stop_ = false;
  BoardQueue queue_;                 // under mu_
  const CurlCalls* curl_ = nullptr;  // libcurl, opened with the client (late_libraries.h)
  std::thread worker_;
};

}  // namespace bungeo::sdl
