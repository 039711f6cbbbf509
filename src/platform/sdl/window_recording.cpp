#include <cmath>
#include <fstream>

#include "platform/sdl/window_app.h"

namespace bungeo::sdl {

// The script starts with the seed (the one given, or one drawn from the clock and then kept) and
// the save files as they are now; from then on the game reads its clock, network, ad readiness,
// sign-in and dialog answers through the recording services.
bool App::start_recording(const std::string& save_dir, Services& s, std::string& error) {
  auto r = std::make_unique<Recording>();
  r->file.open(options_.record_path, std::ios::binary | std::ios::trunc);
  if (!r->file) {
    error = "cannot write the recording " + options_.record_path;
    return false;
  }
  r->script = std::make_unique<ScriptRecorder>(r->file);
  const uint64_t seed =
      options_.seed ? *options_.seed : static_cast<uint64_t>(std::llround(clock_.now() * 1000)) % 1000000007;
  random_.set_fixed_seed(seed);
  r->script->seed(seed);
  for (const char* file : {"bread.ini", "bread_backup.ini", "leaderboards.ini"}) {
    // Through the game's own reader: a FIFO or a device in the folder must not hold the start.
    std::string text;
    if (read_save_file(save_dir + "/" + file, text) != 0) continue;
    IniDocument::parse(text).visit([&](const std::string& section, const std::string& key, const std::string& value) {
      r->script->save(file, section, key, value);
    });
  }
  r->network = std::make_unique<RecordedNetwork>(*r->script, *s.network);
  r->ads = std::make_unique<RecordedAds>(*r->script, *s.ads);
  r->games = std::make_unique<RecordedGames>(*r->script, *s.games);
  r->dialogs = std::make_unique<RecordedDialogs>(*r->script, *s.dialogs);
  s.network = r->network.get();
  s.ads = r->ads.get();
  s.games = r->games.get();
  s.dialogs = r->dialogs.get();
  s.clock = &r->clock;
  r->started = seconds();
  recording_ = std::move(r);
  return true;
}

// The replay's clock advances 1/60 s a frame; when the window falls behind real time by a second
// or more (a dialog held the game, the machine was busy), the clock jumps by the whole seconds and
// the script says so.
void App::record_before_frame() {
  Recording& r = *recording_;
  ++r.clock.frames;
  const double behind = seconds() - r.started - (static_cast<double>(r.clock.frames) / 60.0 + r.clock.offset);
  if (behind >= 1) {
    const double jump = std::floor(behind);
    r.clock.offset += jump;
    r.script->clock(jump);
  }
  r.network->begin_frame();
  r.ads->begin_frame();
  r.games->begin_frame();
}

}  // namespace bungeo::sdl
