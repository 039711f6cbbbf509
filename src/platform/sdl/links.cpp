/*
 * Turns a link into the address this platform may open and hands that to SDL. An empty address
 * means the link is dropped quietly, while a failed opening is reported on stderr.
 */
#include "platform/sdl/links.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "build_settings.h"

namespace bungeo::sdl {

namespace {
bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::string url_for_platform(const std::string& url, const std::string& store_web_url) {
#ifdef __ANDROID__
  (void)store_web_url;
  return url;
#else
  // A store link is swapped for the web page only if that is https; an unset or plain http address
  // gives an empty result.
  if (starts_with(url, "market://")) return starts_with(store_web_url, "https://") ? store_web_url : std::string();
  // Only web pages go to the opener: it would start whatever program another scheme names.
  if (starts_with(url, "https://") || starts_with(url, "http://")) return url;
  return {};
#endif
}

void SdlLinks::open(const std::string& url) {
  const std::string target = url_for_platform(url, settings::kStoreWebUrl);
  if (target.empty()) return;
  if (SDL_OpenURL(target.c_str()) != 0)
    std::fprintf(stderr, "bungeo: cannot open %s: %s\n", target.c_str(), SDL_GetError());
}

}  // namespace bungeo::sdl
