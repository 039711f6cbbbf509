#include "prompts/o_face.h"

#include "build_settings.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

void o_face::on_create() {
  alarm[0] = like::kDelayFrames;
  review_msg = -1;
}

// Asked once: the alarm is not armed again.
void o_face::on_alarm(int n) {
  if (n != 0) return;
  if (Dialogs* d = world().services().dialogs) review_msg = d->question(like::kQuestion);
}

// The reward goes with the answer alone; the money reaches the save with the next per-second tick.
void o_face::on_dialog(const DialogAnswer& answer) {
  if (real_eq(review_msg, -1) || !real_eq(answer.id, review_msg) || !answer.ok) return;
  global.m += like::kReward;
  if (Links* l = world().services().links) l->open(settings::kSocialLink);
}

void o_face::fields(FieldSink& sink) const { sink.field("review_msg", review_msg); }

}  // namespace bungeo
