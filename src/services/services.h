#pragma once
// The phone platform's services as the game uses them. Each backend hands the world one set;
// the headless set records every call so that tests can read them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bungeo {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, bool loop) = 0;
  virtual void stop(const std::string& sound) = 0;
  virtual bool is_playing(const std::string& sound) = 0;
};

// An answer to an asynchronous dialog, delivered as a dialog answer event.
struct DialogAnswer {
  int id = -1;
  bool ok = false;     // yes / OK; false for no / cancel
  std::string result;  // the text entered, for text inputs
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Each opens a dialog over the game and returns its id at once; the answer arrives later.
  virtual int question(const std::string& text) = 0;
  virtual int message(const std::string& text) = 0;
  virtual int text_input(const std::string& prompt, const std::string& initial) = 0;
  // Stops the frame loop until answered; nullopt when cancelled.
  virtual std::optional<std::string> blocking_text_input(const std::string& prompt, const std::string& initial) = 0;
  // Answers that arrived since the last call, oldest first.
  virtual std::vector<DialogAnswer> take_answers() = 0;
};

class Links {
 public:
  virtual ~Links() = default;
  virtual void open(const std::string& url) = 0;
};

class Network {
 public:
  virtual ~Network() = default;
  virtual bool connected() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Date and time now, in seconds since the epoch (fractional).
  virtual double now() = 0;
  double seconds_between(double earlier, double later) { return later - earlier; }
};

// The eight operations of the advertising service. Each returns at once.
class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(const std::string& interstitial_unit, const std::string& app_id) = 0;
  virtual void add_banner(const std::string& banner_unit, int size_type) = 0;
  virtual double banner_width() = 0;
  virtual double banner_height() = 0;
  virtual void add_banner_at(const std::string& banner_unit, int size_type, double x, double y) = 0;
  virtual void load_interstitial() = 0;
  // "Ready" exactly when an interstitial can be shown.
  virtual std::string interstitial_status() = 0;
  virtual void show_interstitial() = 0;
};

// A ticket of the online board for one mini-game: used once; for fishing it carries the seed of
// the catches' generator.
struct BoardTicket {
  std::string id;
  uint64_t seed = 0;
};

// One row of a leaderboard as the game shows it.
struct BoardRow {
  int64_t rank = 0;       // 1 for the best; equal scores share a rank
  std::string nickname;   // as the board holds it (NFC); may be empty on this machine's records
  double score = 0;       // in the board's own unit, as posted
  bool verified = false;  // the board replayed the inputs that made it
};

// The answer to one read of a leaderboard (read_board).
struct BoardRead {
  int id = -1;                 // the id read_board returned
  std::string board;           // the leaderboard id that was read
  bool ok = false;             // false: the read failed, and top and me say nothing
  bool online = false;         // from the online board; false: this machine's own records
  std::vector<BoardRow> top;   // best first, at most 10
  std::optional<BoardRow> me;  // the player's own row; none when they have no score there (or no account)
};

// The leaderboards. Every call returns at once and nothing ever waits on the network; a call that
// fails leaves the game as it was.
//
// Reading a board, for the leaderboard screen:
// - read_board(id) asks for the top 10 of one leaderboard (an id as post_score takes it) and the
//   player's rank on it. It returns a read id of 1 or more, or -1 when no answer will ever come.
// - Every read id is answered exactly once, by an entry of take_board_reads(), and never within the
//   read_board call itself: the game polls take_board_reads() once a frame and gets each answer
//   once, oldest first. Several reads may be in flight at once and may be answered in any order.
// - A failed read (board unreachable, an error answer, a malformed body) is still answered, with
//   ok false; the screen then keeps what it showed.
// - Without an online board, the answer comes from this machine's records (online false): the
//   player's own best as the only row, rank 1. With one, from the board (online true); `me` is
//   empty for a player without an account or without a score on that board.
// - Ranks, nicknames, scores and verified flags are the board's own; the game does not re-sort.
// A headless run records each read as "lb.read BOARD" and answers it only when its test does.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool signed_in() = 0;
  virtual void sign_in() = 0;
  // The game draws the leaderboards itself (from read_board); this tells the platform they are up.
  virtual void show_leaderboards() = 0;
  virtual void post_score(const std::string& board, double score) = 0;
  // Asks the online board for a ticket of a mini-game ("contest", "fishing"); it may never come,
  // and nothing waits for it. Without a board these do nothing.
  virtual void request_ticket(const std::string& /*game*/) {}
  // The ticket that has arrived for the game since it was asked for, taken once.
  virtual std::optional<BoardTicket> take_ticket(const std::string& /*game*/) { return std::nullopt; }
  // A mini-game's result with its ticket and the inputs that made it (JSON), for the board to replay.
  virtual void submit_verified(const std::string& /*board*/, double /*score*/, const BoardTicket& /*ticket*/,
                               const std::string& /*inputs*/) {}
  // See above. A platform without leaderboards answers nothing.
  virtual int read_board(const std::string& /*board*/) { return -1; }
  virtual std::vector<BoardRead> take_board_reads() { return {}; }
};

// Ends the application (after the exit dialog); the run stops at the end of the frame.
class Quit {
 public:
  virtual ~Quit() = default;
  virtual void quit() = 0;
};

class Storage;

// Everything the platform offers the game besides drawing and input.
struct Services {
  Audio* audio = nullptr;
  Storage* storage = nullptr;
  Dialogs* dialogs = nullptr;
  Links* links = nullptr;
  Network* network = nullptr;
  Clock* clock = nullptr;
  Ads* ads = nullptr;
  GameServices* games = nullptr;
  Quit* quit = nullptr;
};

}  // namespace bungeo
