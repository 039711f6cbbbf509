/*
 * Walks the system's interface list for one that carries traffic beyond the machine, and remembers
 * the answer for 1000 ms.
 */
#include "platform/sdl/network.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace bungeo::sdl {

bool any_interface_up() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

bool SdlNetwork::connected() {
  const uint64_t now = SDL_GetTicks64();
  // Without `checked_`, a first call at 300 ms would return the initial false without looking.
  if (!checked_ || now - checked_at_ >= 1000) {
    last_ = any_interface_up();
    checked_at_ = now;
    checked_ = true;
  }
  return last_;
}

}  // namespace bungeo::sdl
