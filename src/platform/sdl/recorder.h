#pragma once
// Writes, as the window plays, a headless script that replays the game: the seed, the save files
// as they were at the start, and every input with the frame it came in, together with what the
// platform's services told the game (dialog answers, the clock, network and ad readiness, sign-in).
// Pure logic: the window feeds it, a test can too. No SDL here.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "services/frame_clock.h"
#include "services/services.h"

namespace bungeo::sdl {

class ScriptRecorder {
 public:
  explicit ScriptRecorder(std::ostream& out) : out_(out) {}
  ~ScriptRecorder() { finish(); }
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // Before the first frame: the seed and each key of the save files, in their order.
  void seed(uint64_t seed);
  void save(const std::string& file, const std::string& section, const std::string& key, const std::string& value);

  // What the services report during a frame; each goes into the script ahead of that frame.
  void network(bool on) { state("network", on, network_); }
  void ad_ready(bool on) { state("ad-ready", on, ad_ready_); }
  void signed_in(bool on) { state("signed-in", on, signed_in_); }
  void ticket(const std::string& game, const BoardTicket& t) {
    pending_.push_back("ticket " + game + " " + t.id + (t.seed ? " " + std::to_string(t.seed) : std::string()));
  }
  void answer(const DialogAnswer& a);
  void blocking(const std::string& text);
  void clock(double seconds);
  // Between frames: the app went to the background or is closing (the game saved), or came back.
  void suspend();
  void resume();

  // After the world ran a frame with this input: writes the frame's lines.
  void frame(const InputFrame& in);
  // Writes the frames still counted; the script is whole after it.
  void finish();

 private:
  void state(const char* name, bool on, std::optional<bool>& last);
  void line(const std::string& l);
  void flush_frames();

  std::ostream& out_;
  std::vector<std::string> pending_;  // lines of the frame running now
  long long idle_frames_ = 0;         // frames run since the last line, not yet written
  std::optional<bool> network_ = true, ad_ready_ = false, signed_in_ = false;  // the replay's defaults
  double x_ = 0, y_ = 0;
};

// The services of a recording window: each passes the call on, keeps what it reads for the rest of
// the frame (so that the game and its replay see one answer a frame), and tells the recorder.
class RecordedNetwork final : public Network {
 public:
  RecordedNetwork(ScriptRecorder& rec, Network& inner) : rec_(rec), inner_(inner) {}
  bool connected() override;
  void begin_frame() { seen_.reset(); }

 private:
  ScriptRecorder& rec_;
  Network& inner_;
  std::optional<bool> seen_;
};

class RecordedAds final : public Ads {
 public:
  RecordedAds(ScriptRecorder& rec, Ads& inner) : rec_(rec), inner_(inner) {}
  void init(const std::string& unit, const std::string& app) override { inner_.init(unit, app); }
  void add_banner(const std::string& unit, int size) override { inner_.add_banner(unit, size); }
  double banner_width() override { return inner_.banner_width(); }
  double banner_height() override { return inner_.banner_height(); }
  void add_banner_at(const std::string& unit, int size, double x, double y) override {
    inner_.add_banner_at(unit, size, x, y);
  }
  void load_interstitial() override { inner_.load_interstitial(); }
  std::string interstitial_status() override;
  void show_interstitial() override { inner_.show_interstitial(); }
  void begin_frame() { seen_.reset(); }

 private:
  ScriptRecorder& rec_;
  Ads& inner_;
  std::optional<bool> seen_;
};

class RecordedGames final : public GameServices {
 public:
  RecordedGames(ScriptRecorder& rec, GameServices& inner) : rec_(rec), inner_(inner) {}
  bool signed_in() override;
  void sign_in() override { inner_.sign_in(); }
  void show_leaderboards() override { inner_.show_leaderboards(); }
  void post_score(const std::string& board, double score) override { inner_.post_score(board, score); }
  void request_ticket(const std::string& game) override { inner_.request_ticket(game); }
  // A ticket the game takes is written as a script line, so that the replay draws as the game did.
  std::optional<BoardTicket> take_ticket(const std::string& game) override;
  void submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                       const std::string& inputs) override {
    inner_.submit_verified(board, score, ticket, inputs);
  }
  // What a read shows decides nothing in the game, so the script keeps no answers of reads.
  int read_board(const std::string& board) override { return inner_.read_board(board); }
  std::vector<BoardRead> take_board_reads() override { return inner_.take_board_reads(); }
  void begin_frame() { seen_.reset(); }

 private:
  ScriptRecorder& rec_;
  GameServices& inner_;
  std::optional<bool> seen_;
};

class RecordedDialogs final : public Dialogs {
 public:
  RecordedDialogs(ScriptRecorder& rec, Dialogs& inner) : rec_(rec), inner_(inner) {}
  int question(const std::string& text) override { return inner_.question(text); }
  int message(const std::string& text) override { return inner_.message(text); }
  int text_input(const std::string& prompt, const std::string& initial) override {
    return inner_.text_input(prompt, initial);
  }
  std::optional<std::string> blocking_text_input(const std::string& prompt, const std::string& initial) override;
  std::vector<DialogAnswer> take_answers() override;

 private:
  ScriptRecorder& rec_;
  Dialogs& inner_;
};

}  // namespace bungeo::sdl
