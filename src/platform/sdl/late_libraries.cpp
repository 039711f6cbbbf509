/*
 * Opens two libraries at run time and hands out tables of their functions, or null with a stored
 * reason. A static local in mixer() and in curl() runs open_library on the first request, and the
 * public functions only read its outcome. Under Emscripten the mixer table is filled with direct
 * addresses and nothing is opened.
 */
#include "platform/sdl/late_libraries.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace bungeo::sdl {

namespace {

#ifndef __EMSCRIPTEN__
// Opens the first of `files` that opens (kept open for the whole run) and fills `calls` by name;
// false with the reason in `error`.
template <class Calls, class Fill>
bool open_library(std::initializer_list<const char*> files, Calls& calls, Fill fill, std::string& error) {
  void* library = nullptr;
  for (const char* file : files)
    if ((library = dlopen(file, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
  // When no name opens, the message is the one for the last file tried.
  if (!library) {
    const char* why = dlerror();
    error = why ? why : "cannot open " + std::string(*files.begin());
    return false;
  }
  // The fill stops at the first missing name and returns it, so a failed table may be partly
  // filled; `ok` stays false and keeps it from callers.
  const char* missing = fill(calls, [library](const char* name) { return dlsym(library, name); });
  if (missing) {
    error = std::string("the library lacks ") + missing;
    return false;
  }
  return true;
}
#endif

struct Mixer {
  MixerCalls calls;
  std::string error;
  bool ok = false;
};

const Mixer& mixer() {
  // Built once, even if threads race to be first. A failure is remembered too: later calls don't
  // try again.
  static const Mixer m = [] {
    Mixer out;
#ifdef __EMSCRIPTEN__
#define BUNGEO_MIXER_CALL(name) out.calls.name = &::Mix_##name;
    BUNGEO_MIXER_CALLS(BUNGEO_MIXER_CALL)
#undef BUNGEO_MIXER_CALL
    out.ok = true;
#else
    auto fill = [](MixerCalls& c, auto find) -> const char* {
// One line of this per listed function: for OpenAudio it looks up "Mix_OpenAudio", casts it to the
// field's own type, and returns the name if it is not found.
#define BUNGEO_MIXER_CALL(name) \
  if (!(c.name = reinterpret_cast<decltype(c.name)>(find("Mix_" #name)))) return "Mix_" #name;
      BUNGEO_MIXER_CALLS(BUNGEO_MIXER_CALL)
#undef BUNGEO_MIXER_CALL
      return nullptr;
    };
    out.ok = open_library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, out.calls, fill, out.error);
#endif
    return out;
  }();
  return m;
}

}  // namespace

// The table is static, so a caller may keep the pointer for the whole run.
const MixerCalls* mixer_calls() { return mixer().ok ? &mixer().calls : nullptr; }
std::string mixer_error() { return mixer().error; }

#ifndef __EMSCRIPTEN__
namespace {
struct Curl {
  CurlCalls calls;
  std::string error;
  bool ok = false;
};

const Curl& curl() {
  static const Curl c = [] {
    Curl out;
    auto fill = [](CurlCalls& calls, auto find) -> const char* {
#define BUNGEO_CURL_CALL(name) \
  if (!(calls.name = reinterpret_cast<decltype(calls.name)>(find("curl_" #name)))) return "curl_" #name;
      BUNGEO_CURL_CALLS(BUNGEO_CURL_CALL)
#undef BUNGEO_CURL_CALL
      return nullptr;
    };
    out.ok = open_library({"libcurl.so.4", "libcurl.so"}, out.calls, fill, out.error);
    return out;
  }();
  return c;
}
}  // namespace

const CurlCalls* curl_calls() { return curl().ok ? &curl().calls : nullptr; }
std::string curl_error() { return curl().error; }
#endif

}  // namespace bungeo::sdl
