#pragma once
// Replays of the mini-games: the contest in the headless game, the fishing catches from the seed.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "verify.h"

namespace board {

// Frames of a contest from its entry to its close.
inline constexpr long long kContestFrames = 1285;
// One opening of the fishing panel: a day of frames, and no more casts than the frames allow.
inline constexpr long long kMaxFishingFrames = 60LL * 60 * 60 * 24;
inline constexpr size_t kMaxCasts = 4000;

// The contest's score from its press frames, replayed by the game's own logic in this process.
double replay_contest(const std::vector<long long>& presses);

// Replays contests side by side, each in a world of its own: in the request's thread (each world owns
// its game state), or, with `processes`, in a child process each (this program started again with
// --replay-contest), which a crash of the game's logic cannot take the server down with. At most
// `parallel` replays at a time.
class ProcessVerifier final : public Verifier {
 public:
  ProcessVerifier(std::string self, int parallel, bool processes = false)
      : self_(std::move(self)), limit_(parallel > 0 ? parallel : 1), processes_(processes) {}
  Verdict contest(const nlohmann::json& inputs) override;
  Verdict fishing(uint64_t seed, const nlohmann::json& inputs) override;

 private:
  std::string run_worker(const std::string& input, std::string* output);
  std::string self_;
  int limit_;
  bool processes_;
  int running_ = 0;
  std::mutex mu_;
  std::condition_variable free_;
};

}  // namespace board
