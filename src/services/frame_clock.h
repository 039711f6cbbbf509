#pragma once
// The clock of scripted runs: starts at a fixed date, advances 1/60 s a frame, and jumps forward
// when told. The headless backend runs on it, and a recording window too, so that a replay reads
// the very same times.
#include "services/services.h"

namespace bungeo {

class FrameClock final : public Clock {
 public:
  double now() override { return kStart + static_cast<double>(frames) / 60.0 + offset; }
  static constexpr double kStart = 1798000000;
  long long frames = 0;
  double offset = 0;
};

}  // namespace bungeo
