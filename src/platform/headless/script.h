#pragma once
// The automation script: one command a line; blank lines and lines starting with '#' are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bungeo::headless {

struct Command {
  enum class Type {
    kFrames,
    kPress,
    kMove,
    kRelease,
    kTap,
    kKeyBack,
    kKeyShift,
    kAnswerYes,
    kAnswerNo,
    kAnswerText,
    kAnswerOk,
    kBlocking,
    kNetwork,
    kAdReady,
    kSignedIn,
    kClock,
    kDump,
    kEntities,
    kDraws,
    kFill,
    kQuit,
    kSeed,
    kSave,
    kSuspend,
    kResume,
    kTicket
  };
  Type type;
  int line = 0;
  long long count = 0;             // frames
  double x = 0, y = 0;             // pointer, or clock seconds in x
  bool on = false;                 // network / ad-ready / signed-in
  std::string text;                // answer text, blocking text, kind name; save: the value
  std::string file, section, key;  // save; ticket: the game in text, the id in key
  uint64_t seed = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

std::variant<std::vector<Command>, ScriptError> parse_script(std::string_view text);

}  // namespace bungeo::headless
