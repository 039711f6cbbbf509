#pragma once
// Owning handles for SDL objects, so that every texture, surface and font is freed exactly once
// (the sounds have their own, audio.h).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace bungeo::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

template <class T>
using Handle = std::unique_ptr<T, SdlDeleter>;

// The last SDL error as a string, for one-line messages.
inline std::string sdl_error() { return SDL_GetError(); }

}  // namespace bungeo::sdl
