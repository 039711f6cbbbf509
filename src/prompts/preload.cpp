/*
 * Requests an interstitial, ending early without a network service, a connection or an ads
 * service.
 */
#include "prompts/preload.h"

#include "engine/world.h"

namespace bungeo {

void preload_interstitial(World& w) {
  Services& s = w.services();
  if (!s.network || !s.network->connected() || !s.ads) return;
  if (s.ads->interstitial_status() != "Ready") s.ads->load_interstitial();
}

}  // namespace bungeo
