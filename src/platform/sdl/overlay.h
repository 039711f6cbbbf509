#pragma once
// A screen of the backend's own drawn over the game: a dialog, the interstitial card, the
// leaderboards. While one is modal it takes the pointer and the keys, and the game gets neither.
#include <SDL.h>

#include "platform/sdl/painter.h"

namespace bungeo::sdl {

// The pointer in the window's drawable pixels.
struct UiPointer {
  enum class Type { kPress, kMove, kRelease } type;
  float x = 0, y = 0;
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool modal() const = 0;
  virtual void draw(Painter& p) = 0;
  // Hit tests use the boxes of the last draw: what the player sees.
  virtual void pointer(const UiPointer&) {}
  // Key presses, repeats included (a held Backspace deletes on); the overlay decides what is back.
  virtual void key(const SDL_KeyboardEvent&) {}
  virtual void text_event(const SDL_Event&) {}
};

// Back on a keyboard or a phone: Backspace, Escape, the Android back button.
inline bool is_back_key(SDL_Scancode s) {
  return s == SDL_SCANCODE_BACKSPACE || s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK;
}
inline bool is_enter_key(SDL_Scancode s) { return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER; }

// The look shared by the backend's panels.
namespace ui {
inline constexpr Rgba kDim{0, 0, 0, 140};
inline constexpr Rgba kPanel{255, 248, 235, 255};
inline constexpr Rgba kInk{64, 44, 32, 255};
inline constexpr Rgba kSoftInk{130, 110, 95, 255};
inline constexpr Rgba kPrimary{232, 118, 38, 255};
inline constexpr Rgba kPrimaryLit{245, 142, 66, 255};
inline constexpr Rgba kSecondary{226, 214, 198, 255};
inline constexpr Rgba kSecondaryLit{236, 228, 216, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kFieldLine{205, 180, 150, 255};
}  // namespace ui

}  // namespace bungeo::sdl
