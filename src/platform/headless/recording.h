#pragma once
// The headless backend's services: they do what the script says and record every call as a short
// text, so that tests and replays can read what the game asked of the platform.
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/storage.h"
#include "services/frame_clock.h"
#include "services/services.h"

namespace bungeo::headless {

class CallLog {
 public:
  void add(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string> take() { return std::exchange(calls_, {}); }
  const std::vector<std::string>& peek() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

// Keeps the draw calls of the last frame.
class RecordingTarget final : public RenderTarget {
 public:
  struct Call {
    enum class Type { kSprite, kText, kRect } type;
    SpriteDraw sprite;
    TextDraw text;
    RectDraw rect;
  };
  void begin_frame() override { calls_.clear(); }
  void sprite(const SpriteDraw& d) override;
  void text(const TextDraw& d) override;
  void rect(const RectDraw& d) override;
  double text_width(int font, const std::string& text) override;
  void set_fonts(const std::vector<FontInfo>* fonts) { fonts_ = fonts; }
  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
  const std::vector<FontInfo>* fonts_ = nullptr;
};

class RecordingAudio final : public Audio {
 public:
  explicit RecordingAudio(CallLog& log) : log_(log) {}
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  bool is_playing(const std::string& sound) override { return looping_.count(sound) > 0; }

 private:
  CallLog& log_;
  std::set<std::string> looping_;
};

class RecordingDialogs final : public Dialogs {
 public:
  explicit RecordingDialogs(CallLog& log) : log_(log) {}
  int question(const std::string& text) override;
  int message(const std::string& text) override;
  int text_input(const std::string& prompt, const std::string& initial) override;
  std::optional<std::string> blocking_text_input(const std::string& prompt, const std::string& initial) override;
  std::vector<DialogAnswer> take_answers() override { return std::exchange(answers_, {}); }

  // Script side: answers the oldest open dialog; false when none is open.
  bool answer(bool ok, const std::string& text);
  void queue_blocking(std::string text) { blocking_.push_back(std::move(text)); }
  size_t open_count() const { return open_.size(); }

 private:
  CallLog& log_;
  int next_id_ = 1;
  std::deque<int> open_;
  std::vector<DialogAnswer> answers_;
  std::deque<std::string> blocking_;
};

class RecordingLinks final : public Links {
 public:
  explicit RecordingLinks(CallLog& log) : log_(log) {}
  void open(const std::string& url) override { log_.add("link " + url); }

 private:
  CallLog& log_;
};

class ScriptNetwork final : public Network {
 public:
  bool connected() override { return on; }
  bool on = true;
};

class RecordingAds final : public Ads {
 public:
  explicit RecordingAds(CallLog& log) : log_(log) {}
  void init(const std::string& interstitial_unit, const std::string& app_id) override;
  void add_banner(const std::string& banner_unit, int size_type) override;
  double banner_width() override { return 320; }
  double banner_height() override { return 50; }
  void add_banner_at(const std::string& banner_unit, int size_type, double x, double y) override;
  void load_interstitial() override { log_.add("ads.load"); }
  std::string interstitial_status() override {
    log_.add("ads.status");
    return ready ? "Ready" : "Not ready";
  }
  void show_interstitial() override { log_.add("ads.show"); }
  bool ready = false;

 private:
  CallLog& log_;
};

class RecordingGames final : public GameServices {
 public:
  explicit RecordingGames(CallLog& log) : log_(log) {}
  bool signed_in() override { return on; }
  void sign_in() override { log_.add("lb.signin"); }
  void show_leaderboards() override { log_.add("lb.show"); }
  void post_score(const std::string& board, double score) override;
  void request_ticket(const std::string& game) override { log_.add("lb.ticket " + game); }
  std::optional<BoardTicket> take_ticket(const std::string& game) override;
  void submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                       const std::string& inputs) override;
  int read_board(const std::string& board) override;
  std::vector<BoardRead> take_board_reads() override { return std::exchange(answers, {}); }
  bool on = false;
  std::map<std::string, BoardTicket> tickets;      // arrived, by game; taken once
  std::vector<std::pair<int, std::string>> reads;  // asked: id and board, oldest first
  std::vector<BoardRead> answers;                  // the test's answers, taken at the game's next poll

 private:
  CallLog& log_;
  int next_read_ = 1;
};

class RecordingQuit final : public Quit {
 public:
  explicit RecordingQuit(CallLog& log) : log_(log) {}
  void quit() override {
    log_.add("quit");
    asked = true;
  }
  bool asked = false;

 private:
  CallLog& log_;
};

// Failed saves into the record as "storage.error FILE CAUSE" (the storage reports the first
// failure of a file and each change of its cause).
void record_storage_errors(Storage& storage, CallLog& log);

}  // namespace bungeo::headless
