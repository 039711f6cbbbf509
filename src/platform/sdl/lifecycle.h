#pragma once
// When the game sleeps. A minimised or hidden window is the desktop's form of a phone app sent to
// the background: the game saves as it does there, the sounds pause and no frame runs until the
// window is shown again. Losing the keyboard focus alone changes nothing: a window the player can
// see keeps playing. Desktop systems never send the phone's background events, and phones send
// no minimise, so both are read.
#include <SDL.h>

#include <functional>

namespace bungeo::sdl {

class SdlAudio;

class Lifecycle {
 public:
  enum class Change { kNone, kSleep, kWake };

  // `save` runs once as the game goes to sleep (the window's suspend of the world); `audio` may
  // be null.
  Lifecycle(std::function<void()> save, SdlAudio* audio) : save_(std::move(save)), audio_(audio) {}

  // Reads one event and does what it asks: on kSleep the game has saved and the sounds are
  // paused; on kWake the sounds play on, and the caller restarts its frame clock from now so that
  // the time asleep is not made up for.
  Change handle(const SDL_Event& e);
  // No game frame runs while asleep: the frame loop waits for events (SDL_WaitEvent).
  bool asleep() const { return minimized_ || hidden_ || background_; }

 private:
  std::function<void()> save_;
  SdlAudio* audio_;
  bool minimized_ = false;   // SDL_WINDOWEVENT_MINIMIZED until restored or maximised
  bool hidden_ = false;      // SDL_WINDOWEVENT_HIDDEN (unmapped) until shown
  bool background_ = false;  // the phone's background, until the foreground
};

}  // namespace bungeo::sdl
