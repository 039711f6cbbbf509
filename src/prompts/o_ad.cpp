#include "prompts/o_ad.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

namespace {
constexpr const char* kReady = "Ready";
}

bool o_ad::connected() const {
  Network* n = world().services().network;
  return n && n->connected();
}

void o_ad::on_create() {
  Services& sv = world().services();
  // Without a clock there is no telling how long ago the last one was: no interstitial then.
  if (!sv.clock) {
    destroy();
    return;
  }
  const double now = sv.clock->now();
  if (real_lt(sv.clock->seconds_between(global.last_ad_time, now), kEverySeconds)) {
    destroy();
    return;
  }
  // Stamped before the network is looked at, so that an attempt that finds no network also
  // starts a new 10-second period.
  global.last_ad_time = now;
  const bool online = connected();
  if (online && sv.ads && sv.ads->interstitial_status() != kReady) sv.ads->load_interstitial();
  if (!online) destroy();
  ad_try = 0;
  alarm[0] = 1;  // the first look, one frame later
  depth = kDepth;
}

// Ending the attempt does not stop the look: a look that gives up still shows an interstitial
// that is ready at that moment (re-arming a destroyed attempt does nothing).
void o_ad::on_alarm(int n) {
  if (n != 0) return;
  if (!connected()) destroy();
  if (real_gt(ad_try, kMaxTries)) destroy();
  Ads* ads = world().services().ads;
  if (ads && ads->interstitial_status() == kReady) {
    ads->show_interstitial();
    destroy();
  } else {
    ad_try += 1;
    alarm[0] = kCheckFrames;
  }
}

// Once per attempt, however it ended: the next attempt usually finds an interstitial ready.
void o_ad::on_destroy() {
  if (Ads* ads = world().services().ads) ads->load_interstitial();
}

void o_ad::fields(FieldSink& sink) const { sink.field("ad_try", ad_try); }

}  // namespace bungeo
