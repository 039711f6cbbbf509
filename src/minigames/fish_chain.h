#pragma once
// The catch of one cast: bread k is caught, once the k - 1 before it have been, when a draw from
// 0 to 100 + k stays at or below 100; no cast goes on once the counter has passed 1000 (at most
// 901 breads). The panel runs it with the game's generator, or with the ticket's when the board
// gave one; the board's server runs it to check a submitted catch.
#include "engine/random.h"
#include "engine/reals.h"

namespace bungeo {

inline constexpr double kFishChainStart = 101;
inline constexpr double kFishChainEnd = 100;
inline constexpr double kFishChainCap = 1000;

// Calls on_bread() for every bread caught, in order; `i` is left as the panel's counter is.
template <class OnBread>
double fish_chain(Random& r, double& i, OnBread&& on_bread) {
  double caught = 0;
  for (i = kFishChainStart;; i += 1) {
    if (real_gt(r.irandom(i), kFishChainEnd)) break;
    caught += 1;
    on_bread();
    if (real_gt(i, kFishChainCap)) break;
  }
  return caught;
}

}  // namespace bungeo
