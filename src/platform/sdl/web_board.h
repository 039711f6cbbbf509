#pragma once
// The online leaderboards on the page (emscripten builds only): the same queue as the desktop's
// (board_queue.h) in the page's save folder, which lives in IndexedDB, carried by the browser's
// fetch (tools/web/page.js, Module.bungeoBoardFetch). One request is out at a time; its answer
// comes back as a call into the game between frames, and after one that did not go through the
// next request waits for a timer of the page. The game never waits on the network.
#include <string>

#include "platform/sdl/board_queue.h"
#include "services/services.h"

namespace bungeo::sdl {

class WebBoard final : public GameServices {
 public:
  // Sign-in as on the desktop (board_client.h): the nickname given beforehand or asked.
  WebBoard(GameServices& local, const BoardOptions& options, NicknameDialogs* dialogs);
  ~WebBoard() override;
  WebBoard(const WebBoard&) = delete;
  WebBoard& operator=(const WebBoard&) = delete;

  bool signed_in() override;
  void sign_in() override;
  void show_leaderboards() override { local_.show_leaderboards(); }
  void post_score(const std::string& board, double score) override;
  void request_ticket(const std::string& game) override;
  std::optional<BoardTicket> take_ticket(const std::string& game) override { return queue_.take_ticket(game); }
  void submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                       const std::string& inputs) override;
  // The online board's top 10 and the player's rank, sent ahead of any post and never held back by
  // the posts' backoff.
  int read_board(const std::string& board) override;
  std::vector<BoardRead> take_board_reads() override { return queue_.take_reads(); }

  // Once a frame: tells the player what the board answered to sign-in.
  void poll();
  // Sends the next request unless one is out or the backoff's timer is running.
  void pump();
  // The page's answer to request `call` (status 0: the board could not be reached).
  void answered(int call, long status, const char* body);
  // The backoff's timer ran out (or the browser came back online).
  void retry();

 private:
  void ask_nickname(const std::string& initial);

  GameServices& local_;
  NicknameDialogs* dialogs_;
  std::string suggestion_;
  bool asking_ = false;  // the nickname dialog is open
  BoardQueue queue_;
  std::optional<BoardCall> out_;  // the request the page is sending
  int out_id_ = 0;
  bool waiting_ = false;  // for the backoff's timer
};

}  // namespace bungeo::sdl
