#pragma once
// Network reachability from the machine's own interfaces: connected while any interface other
// than loopback is up and running. Asked at most once a second; the game asks far more often.
#include <cstdint>

#include "services/services.h"

namespace bungeo::sdl {

class SdlNetwork final : public Network {
 public:
  bool connected() override;

 private:
  bool last_ = false;
  uint64_t checked_at_ = 0;
  bool checked_ = false;
};

// One look at the interfaces, uncached.
bool any_interface_up();

}  // namespace bungeo::sdl
