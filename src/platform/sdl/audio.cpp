#include "platform/sdl/audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/sdl/assets.h"
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace bungeo::sdl {

namespace {
constexpr int kChannels = 16;

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA's library, which SDL loads to look for a sound card, prints each thing it cannot find on
// stderr (nine lines on a machine without one). Its messages go to a handler that drops them; the
// game says itself, in one line, when it plays silently. The handler is the library's, set through
// its one public entry point for it; a system without the library has nothing to quiet.
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(drop_alsa_message);
  // Left loaded: SDL loads the same library and its messages go to the same handler.
}
#else
void quiet_alsa() {}
#endif
}  // namespace

SdlAudio::~SdlAudio() {
  if (!device_) return;
  mix_->HaltMusic();
  mix_->HaltChannel(-1);
  sounds_.clear();
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
bool file_here(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}
}  // namespace

void SdlAudio::read_list(const std::string& assets_dir, bool files_come_later) {
  std::string error;
  if (!load_sound_list(assets_dir, list_, error)) {
    std::fprintf(stderr, "bungeo: no sounds: %s\n", error.c_str());
    list_.clear();
    return;
  }
  assets_dir_ = assets_dir;
  files_come_later_ = files_come_later;
  for (const SoundInfo& s : list_) sounds_[s.name];  // silent until the device opens
}

void SdlAudio::open_device() {
  if (tried_ || list_.empty()) return;
  tried_ = true;
  quiet_alsa();
  const MixerCalls* mix = mixer_calls();
  if (!mix) {
    std::fprintf(stderr, "bungeo: no sound mixer, playing silently: %s\n", mixer_error().c_str());
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "bungeo: no audio device, playing silently: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = true;
  mix_ = mix;
  mix_->AllocateChannels(kChannels);
  for (const SoundInfo& s : list_) {
    const std::string path = assets_dir_ + "/" + s.file;
    if (files_come_later_ && !file_here(path)) {
      pending_.push_back({s.name, path, s.music});
      continue;
    }
    load(s.name, path, s.music);
  }
  // The loops asked for while the game was silent play from now on (or when their files come).
  for (const std::string& name : std::exchange(silent_loops_, {})) play(name, true);
}

bool SdlAudio::load(const std::string& name, const std::string& path, bool music) {
  Sound sound;
  if (music)
    sound.music.reset(mix_->LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  else
    sound.chunk.reset(mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  const bool loaded = sound.music || sound.chunk;
  if (!loaded) std::fprintf(stderr, "bungeo: cannot load the sound %s: %s\n", path.c_str(), SDL_GetError());
  sounds_[name] = std::move(sound);
  return loaded;
}

void SdlAudio::poll() {
  if (pending_.empty() || paused_) return;
  std::vector<std::string> started;
  std::erase_if(pending_, [&](const Pending& p) {
    if (!file_here(p.path)) return false;
    // A file the page could not download is empty: the sound stays silent.
    if (load(p.name, p.path, p.music) && waiting_loops_.count(p.name)) started.push_back(p.name);
    waiting_loops_.erase(p.name);
    return true;
  });
  for (const std::string& name : started) play(name, true);
}

void SdlAudio::play(const std::string& name, bool loop) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (!device_) {
    if (loop) silent_loops_.insert(name);
    return;
  }
  if (std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; })) {
    if (loop) waiting_loops_.insert(name);
    return;
  }
  Sound& s = it->second;
  if (s.music) {
    if (mix_->PlayMusic(s.music.get(), loop ? -1 : 1) == 0) music_name_ = name;
  } else if (s.chunk) {
    mix_->PlayChannel(-1, s.chunk.get(), loop ? -1 : 0);
  }
}

void SdlAudio::stop(const std::string& name) {
  silent_loops_.erase(name);
  waiting_loops_.erase(name);
  auto it = sounds_.find(name);
  if (!device_ || it == sounds_.end()) return;
  Sound& s = it->second;
  if (s.music && music_name_ == name) {
    mix_->HaltMusic();
    music_name_.clear();
  } else if (s.chunk) {
    for (int c = 0; c < kChannels; ++c)
      if (mix_->Playing(c) && mix_->GetChunk(c) == s.chunk.get()) mix_->HaltChannel(c);
  }
}

bool SdlAudio::is_playing(const std::string& name) {
  if (!device_) return silent_loops_.count(name) > 0;
  if (waiting_loops_.count(name)) return true;
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return false;
  const Sound& s = it->second;
  if (s.music) return music_name_ == name && mix_->PlayingMusic();
  if (s.chunk)
    for (int c = 0; c < kChannels; ++c)
      if (mix_->Playing(c) && mix_->GetChunk(c) == s.chunk.get()) return true;
  return false;
}

void SdlAudio::pause_all() {
  paused_ = true;
  if (!device_) return;
  mix_->PauseMusic();
  mix_->Pause(-1);
}

void SdlAudio::resume_all() {
  paused_ = false;
  if (!device_) return;
  mix_->ResumeMusic();
  mix_->Resume(-1);
}

}  // namespace bungeo::sdl
