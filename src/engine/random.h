#pragma once
// The one random generator of the game. Seeded from the clock when the play room starts,
// unless a fixed seed was given (--seed) for replays and tests.
#include <cstdint>
#include <optional>
#include <random>

namespace bungeo {

class Random {
 public:
  // A whole number from 0 to n, both ends included.
  double irandom(double n);
  // A whole number from a to b, both ends included.
  double irandom_range(double a, double b);
  // A real from a to b, both ends included.
  double random_range(double a, double b);
  // A real from 0 to n.
  double random(double n) { return random_range(0, n); }
  // Seeds from the clock, or from the fixed seed when one was given.
  void randomize(uint64_t clock_seed);
  void set_fixed_seed(std::optional<uint64_t> seed);

 private:
  uint64_t uniform(uint64_t span);

  std::mt19937_64 engine_{12345};
  std::optional<uint64_t> fixed_;
};

}  // namespace bungeo
