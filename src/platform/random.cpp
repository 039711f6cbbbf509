/*
 * Draws whole and real numbers from one shared engine, so a sequence depends on the seed and on
 * the order of calls.
 */
#include "platform/random.h"

#include <cmath>

namespace bungeo {

double Random::irandom(double n) { return irandom_range(0, n); }

// The ends may come in either order and both can be drawn: irandom(2.9) gives 0, 1 or 2.
double Random::irandom_range(double a, double b) {
  auto lo = static_cast<int64_t>(std::floor(std::min(a, b)));
  auto hi = static_cast<int64_t>(std::floor(std::max(a, b)));
  std::uniform_int_distribution<int64_t> d(lo, hi);
  return static_cast<double>(d(engine_));
}

double Random::random_range(double a, double b) {
  // Equal ends return without advancing the engine.
  if (a == b) return a;
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  // Both ends included: draw on a closed grid fine enough to be continuous in play.
  std::uniform_int_distribution<uint64_t> d(0, (uint64_t{1} << 53));
  return lo + (hi - lo) * (static_cast<double>(d(engine_)) / static_cast<double>(uint64_t{1} << 53));
}

// A fixed seed wins over the clock's, restarting the same sequence.
void Random::randomize(uint64_t clock_seed) { engine_.seed(fixed_ ? *fixed_ : clock_seed); }

void Random::set_fixed_seed(std::optional<uint64_t> seed) {
  fixed_ = seed;
  if (seed) engine_.seed(*seed);
}

}  // namespace bungeo
