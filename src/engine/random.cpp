#include "engine/random.h"

#include <cmath>

namespace bungeo {

double Random::irandom(double n) { return irandom_range(0, n); }

// A whole number from 0 to span, both ends included, from the engine's raw numbers by our own
// rejection rule: the standard distributions differ between library implementations, and one seed
// must play the same game on every compiler.
uint64_t Random::uniform(uint64_t span) {
  if (span == UINT64_MAX) return engine_();
  const uint64_t n = span + 1;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;  // draws at or past it would favour low values
  uint64_t r = engine_();
  while (r >= limit) r = engine_();
  return r % n;
}

double Random::irandom_range(double a, double b) {
  auto lo = static_cast<int64_t>(std::floor(std::min(a, b)));
  auto hi = static_cast<int64_t>(std::floor(std::max(a, b)));
  return static_cast<double>(lo + static_cast<int64_t>(uniform(static_cast<uint64_t>(hi - lo))));
}

double Random::random_range(double a, double b) {
  if (a == b) return a;
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  // Both ends included: draw on a closed grid fine enough to be continuous in play.
  constexpr uint64_t kGrid = uint64_t{1} << 53;
  return lo + (hi - lo) * (static_cast<double>(uniform(kGrid)) / static_cast<double>(kGrid));
}

void Random::randomize(uint64_t clock_seed) { engine_.seed(fixed_ ? *fixed_ : clock_seed); }

void Random::set_fixed_seed(std::optional<uint64_t> seed) {
  fixed_ = seed;
  if (seed) engine_.seed(*seed);
}

}  // namespace bungeo
