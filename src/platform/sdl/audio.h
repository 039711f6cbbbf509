#pragma once
// Sounds on SDL_mixer: the sounds marked as music stream as Mix_Music (one at a time), the others
// are chunks on mixer channels. Without an audio device the game runs silently, and a looped sound
// still counts as playing until it is stopped, so that the sound switch behaves the same. The
// window opens the device after its first picture: until then the game is silent in the same way,
// and the loops asked for meanwhile start when the device opens.
// The web page downloads the sounds while the game already runs: a sound whose file has not come
// yet is skipped when played once, and a looped one starts when its file comes (counting as
// playing meanwhile, as without a device).
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/assets.h"
#include "platform/sdl/late_libraries.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlAudio final : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Reads the list of sounds (sounds.json), then opens the device and loads them; problems are
  // reported, never fatal. With `files_come_later`, a sound file not there yet is read by poll()
  // once it is.
  void open(const std::string& assets_dir, bool files_come_later = false) {
    read_list(assets_dir, files_come_later);
    open_device();
  }
  // The two halves of open: the list, and the device (nothing once it was tried).
  void read_list(const std::string& assets_dir, bool files_come_later = false);
  void open_device();

  // Between frames: reads the sound files that have come, and starts the looped sounds asked for
  // before theirs came (not while paused: they start once the game is back).
  void poll();

  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  bool is_playing(const std::string& sound) override;

  // The app went to the background, and came back.
  void pause_all();
  void resume_all();

 private:
  struct MixerDeleter {
    void operator()(Mix_Music* p) const { mixer_calls()->FreeMusic(p); }
    void operator()(Mix_Chunk* p) const { mixer_calls()->FreeChunk(p); }
  };
  struct Sound {
    std::unique_ptr<Mix_Music, MixerDeleter> music;
    std::unique_ptr<Mix_Chunk, MixerDeleter> chunk;
  };
  struct Pending {
    std::string name, path;
    bool music = false;
  };
  bool load(const std::string& name, const std::string& path, bool music);

  std::string assets_dir_;
  std::vector<SoundInfo> list_;
  bool files_come_later_ = false;
  bool tried_ = false;               // open_device ran
  const MixerCalls* mix_ = nullptr;  // while the device is open
  bool device_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Sound> sounds_;
  std::vector<Pending> pending_;         // files still to come
  std::set<std::string> waiting_loops_;  // looped sounds asked for before their files came
  std::string music_name_;               // the music last started
  std::set<std::string> silent_loops_;   // without a device
};

}  // namespace bungeo::sdl
