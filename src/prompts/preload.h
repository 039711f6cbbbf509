#pragma once
// Asks the advertising service to fetch an interstitial ahead of time: only with a network, and
// only when none is ready already.
namespace bungeo {

class World;
void preload_interstitial(World& w);

}  // namespace bungeo
