#include "platform/sdl/links.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

namespace bungeo::sdl {

std::string url_for_platform(const std::string& url) {
#ifdef __ANDROID__
  return url;
#else
  constexpr std::string_view kStore = "market://details?id=";
  if (url.rfind(kStore, 0) == 0) return "https://play.google.com/store/apps/details?id=" + url.substr(kStore.size());
  return url;
#endif
}

void SdlLinks::open(const std::string& url) {
  if (SDL_OpenURL(url_for_platform(url).c_str()) != 0)
    std::fprintf(stderr, "bungeo: cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

}  // namespace bungeo::sdl
