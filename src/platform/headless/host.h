#pragma once
// A whole game world without a window: recording services, a recording canvas, a frame clock and
// scripted input. Tests build one in a line and step it; --headless runs scripts on it.
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/discard_target.h"
#include "engine/storage.h"
#include "engine/world.h"
#include "platform/headless/recording.h"
#include "platform/headless/script.h"

namespace bungeo::headless {

struct HostOptions {
  std::string assets_dir;  // empty: no sprites or fonts from files
  std::string save_dir;    // empty: a fresh temporary folder, removed with the host
  std::optional<uint64_t> seed = 1;
  FileOps* file_ops = nullptr;  // the save files' operations; nullptr: the system's
  // Drops every draw as the window's skipped frames do (nothing is recorded: `draws` prints an
  // empty list), so that a measured run costs what the game costs and not the recording.
  bool drop_draws = false;
};

// The state as `dump` prints it (without the calls), and the draws of the last frame as `draws`
// prints them; a recording window writes the same for comparison with its replay.
nlohmann::json state_json(World& world, const std::function<void(World&, FieldSink&)>& global_fields,
                          const std::string& sys_kind);
nlohmann::json draws_json(const RecordingTarget& target, const SpriteBank& sprites, const std::vector<FontInfo>& fonts);
// The pixels the last frame's draws blend on a canvas of one pixel per unit (480 x 850): each
// sprite, text and rectangle's area on the canvas, opaque or not, counted from the recorded
// draws alone, each sprite by its frame's trim rectangle and without the draws a later opaque one
// hides (engine/draw_area.h), as the window draws them. A figure of the drawing's fill work that
// needs no renderer and never varies.
long long blended_pixels(RecordingTarget& target, const SpriteBank& sprites, const std::vector<FontInfo>& fonts);

class Host {
 public:
  Host(GameDef def, HostOptions options, SpriteBank sprites = {});
  ~Host();

  // The game's record and the name of the controller kind, for dumps.
  std::function<void(World&, FieldSink&)> global_fields;
  std::string sys_kind = "o_sys";

  void start() {
    started_ = true;
    world_->start();
  }
  // Runs n frames with the queued input (consumed by the first of them).
  void frames(long long n);
  void press(double x, double y);
  void move(double x, double y);
  void release();
  void tap(double x, double y);
  void key_back() { next_.back = true; }
  void key_shift() { next_.shift = true; }

  // Runs one script command; false when the run must end (quit, or the game ended).
  bool run(const Command& c, std::ostream& out);
  // Parses and runs a whole script: 0 at its end or when the game ends, 2 for a malformed line.
  // On a host not started yet, the script's leading seed and save lines run first, then the game
  // starts, so that a replay begins from the recorded seed and save files.
  int run_script(std::string_view text, std::ostream& out, std::ostream& err);

  nlohmann::json dump();
  nlohmann::json entities(const std::string& kind_name);
  nlohmann::json draws() const;

  World& world() { return *world_; }
  Storage& storage() { return storage_; }
  CallLog& calls() { return log_; }
  RecordingDialogs& dialogs() { return dialogs_; }
  RecordingAds& ads() { return ads_; }
  RecordingGames& games() { return games_; }
  ScriptNetwork& network() { return network_; }
  FrameClock& clock() { return clock_; }
  RecordingTarget& target() { return target_; }
  SpriteBank& sprites() { return sprites_; }
  bool ended() const { return world_->ended() || quit_.asked; }

 private:
  SpriteBank sprites_;
  std::vector<FontInfo> fonts_;
  RecordingTarget target_;
  DiscardTarget discard_{target_};
  std::unique_ptr<Canvas> canvas_;
  CallLog log_;
  RecordingAudio audio_{log_};
  RecordingDialogs dialogs_{log_};
  RecordingLinks links_{log_};
  ScriptNetwork network_;
  FrameClock clock_;
  RecordingAds ads_{log_};
  RecordingGames games_{log_};
  RecordingQuit quit_{log_};
  Storage storage_{""};
  std::string temp_dir_;
  Random random_;
  std::unique_ptr<World> world_;
  InputFrame next_;
  bool down_ = false;
  bool started_ = false;
  double px_ = 0, py_ = 0;
};

}  // namespace bungeo::headless
