#pragma once
// The sound mixer and the leaderboards' web client are opened when they are first used, not with the
// program: the dynamic linker loads and binds every library linked to a program before its main,
// and these two bring some forty more of their own (decoders, TLS, name services), which the
// window's first picture would wait for. Each table holds the functions the game calls, typed
// from the library's own header and looked up by name once, when the table is first asked for.
// The page links both as usual: there, each table points at them directly.
#include <SDL_mixer.h>

#include <string>

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

namespace bungeo::sdl {

// clang-format off
#define BUNGEO_MIXER_CALLS(X)                                                                              \
  X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadMUS_RW) X(LoadWAV_RW) X(FreeMusic) X(FreeChunk) \
  X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(PausedMusic) X(PlayChannel) \
  X(HaltChannel) X(Pause) X(Resume) X(Playing) X(GetChunk)
// clang-format on

// Mix_OpenAudio is `OpenAudio`, and so on.
struct MixerCalls {
#define BUNGEO_MIXER_CALL(name) decltype(&::Mix_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
  BUNGEO_MIXER_CALLS(BUNGEO_MIXER_CALL)
#undef BUNGEO_MIXER_CALL
};

// The mixer's functions; nullptr when its library or one of them is missing (the game then plays
// silently), and `mixer_error()` says why.
const MixerCalls* mixer_calls();
std::string mixer_error();

#ifndef __EMSCRIPTEN__
// clang-format off
#define BUNGEO_CURL_CALLS(X)                                                                 \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo) X(easy_cleanup) \
  X(slist_append) X(slist_free_all)
// clang-format on

// curl_easy_init is `easy_init`, and so on.
struct CurlCalls {
#define BUNGEO_CURL_CALL(name) decltype(&::curl_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
  BUNGEO_CURL_CALLS(BUNGEO_CURL_CALL)
#undef BUNGEO_CURL_CALL
};

// libcurl's functions; nullptr when the library or one of them is missing, and `curl_error()`
// says why.
const CurlCalls* curl_calls();
std::string curl_error();
#endif

}  // namespace bungeo::sdl
