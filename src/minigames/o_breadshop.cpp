#include "minigames/o_breadshop.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "minigames/payouts.h"
#include "play/o_sys.h"

namespace bungeo {

void o_breadshop::on_create() {
  set_sprite("spr_breadshop");
  image_speed = 0;
  depth = side_depth::kBankbook;
  click = 0;
  xx = x;
  x = xx - kOffstage;
  des = 0;
  if (real_eq(global.breadch, 0)) destroy();
}

void o_breadshop::on_step() {
  if (truthy(des)) {
    x -= kOutSpeed;
    if (real_lt(x, -kOffstage)) destroy();  // 7 frames from home
  } else if (real_lt(x, xx)) {
    x += (xx - x) / 4;
  }
}

// It pays once: a second press while it slides out finds it already collected. The overlay is not
// asked: the bankbook can be collected while a menu is open.
void o_breadshop::on_press() {
  if (truthy(click)) return;
  click = 1;
  des = 1;
  global.m += bankbook_payout(global);
}

void o_breadshop::on_destroy() {
  world().each<o_sys>([](o_sys& s) { s.alarm[o_sys::kBankbookAlarm] = o_sys::kBankbookFrames; });
  if (truthy(click)) world().create(kind::o_breadshop_p, kPayoutPopupX, kPayoutPopupY);
}

void o_breadshop::fields(FieldSink& sink) const {
  sink.field("click", click);
  sink.field("xx", xx);
  sink.field("des", des);
}

}  // namespace bungeo
