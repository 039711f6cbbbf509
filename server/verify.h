#pragma once
// Scores of the mini-games are not taken on trust: the inputs that made them are played again.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace board {

struct Verdict {
  bool ok = false;
  double score = 0;   // the score the replay gives
  std::string error;  // why the inputs were refused
};

// Limits of a human hand on one pointer: presses are at least two frames apart (a press needs a
// release between), and no more than this many fall in any one second.
inline constexpr int kMaxPressesPerSecond = 20;

class Verifier {
 public:
  virtual ~Verifier() = default;
  // inputs {"presses": [frame, ...]}: the frames, counted from the contest's first, whose pointer
  // went down.
  virtual Verdict contest(const nlohmann::json& inputs) = 0;
  // inputs {"casts": [{"frame": F, "catch": N}, ...]}: every cast of one opening of the panel, with
  // the catch the game showed; the seed is the ticket's.
  virtual Verdict fishing(uint64_t seed, const nlohmann::json& inputs) = 0;
};

// What is wrong with a contest's inputs before any replay ("" when nothing); *frames gets the presses.
std::string contest_input_error(const nlohmann::json& inputs, std::vector<long long>* frames);

// Checks the press frames against the human limits and the frame bounds [0, last]; "" when fine.
std::string check_press_frames(const std::vector<long long>& frames, long long last);

}  // namespace board
