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

class ProcessVerifier final : public Verifier {
 public:
  // self: this program, started again with --replay-contest for each contest; at most `parallel`
  // replays at a time.
  ProcessVerifier(std::string self, int parallel) : self_(std::move(self)), limit_(parallel > 0 ? parallel : 1) {}
  Verdict contest(const nlohmann::json& inputs) override;
  Verdict fishing(uint64_t seed, const nlohmann::json& inputs) override;

 private:
  std::string run_worker(const std::string& input, std::string* output);
  std::string self_;
  int limit_;
  int running_ = 0;
  std::mutex mu_;
  std::condition_variable free_;
};

}  // namespace board
