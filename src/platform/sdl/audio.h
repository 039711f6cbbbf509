#pragma once
// Sounds on SDL_mixer: the sounds marked as music stream as Mix_Music (one at a time), the others
// are chunks on mixer channels. Without an audio device the game runs silently, and a looped sound
// still counts as playing until it is stopped, so that the sound switch behaves the same.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlAudio final : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device and loads the sounds of sounds.json; problems are reported, never fatal.
  void open(const std::string& assets_dir);

  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  bool is_playing(const std::string& sound) override;

  // The app went to the background, and came back.
  void pause_all();
  void resume_all();

 private:
  struct Sound {
    Handle<Mix_Music> music;
    Handle<Mix_Chunk> chunk;
  };
  bool device_ = false;
  std::unordered_map<std::string, Sound> sounds_;
  std::string music_name_;              // the music last started
  std::set<std::string> silent_loops_;  // without a device
};

}  // namespace bungeo::sdl
