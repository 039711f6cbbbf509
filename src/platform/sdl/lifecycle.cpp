#include "platform/sdl/lifecycle.h"

#include "platform/sdl/audio.h"

namespace bungeo::sdl {

Lifecycle::Change Lifecycle::handle(const SDL_Event& e) {
  const bool was_asleep = asleep();
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        break;
      // X11 says "restored" after a minimise and after an unmaximise; Windows may go from
      // minimised straight to maximised.
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        break;
      case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        break;
      // Some window managers map a minimised window again without saying "restored".
      case SDL_WINDOWEVENT_SHOWN:
        hidden_ = false;
        minimized_ = false;
        break;
      default:
        break;
    }
  } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
    background_ = true;
  } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
    background_ = false;
  }
  if (asleep() == was_asleep) return Change::kNone;
  if (asleep()) {
    if (save_) save_();
    if (audio_) audio_->pause_all();
    return Change::kSleep;
  }
  if (audio_) audio_->resume_all();
  return Change::kWake;
}

}  // namespace bungeo::sdl
