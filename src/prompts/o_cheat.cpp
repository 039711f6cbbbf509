#include "prompts/o_cheat.h"

#include "build_settings.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

void o_cheat::on_create() {
  set_sprite("spr_cheat");
  x = kX;
  y = kY;
  click = 0;
}

// The input opens on the second of two presses less than 30 frames apart; every press opens a
// new window. The input stops the frame loop, so the window does not run out while it is open.
void o_cheat::on_press() {
  if (real_eq(click, 1)) {
    a.clear();
    if (Dialogs* d = world().services().dialogs) a = d->blocking_text_input("", "").value_or("");
    apply(global, a);
  }
  click = 1;
  alarm[0] = kWindowFrames;
}

void o_cheat::on_alarm(int n) {
  if (n == 0) click = 0;
}

bool o_cheat::apply(Global& global, const std::string& typed) {
  if (typed == settings::kCheatBread) {
    // The tables end at the last kind: a level past it would index beyond them.
    if (real_lt(global.bread, static_cast<double>(kBreadKinds - 1))) global.bread += 1;
    return true;
  }
  if (typed == settings::kCheatMoney) {
    // The controller's step brings it back to the ceiling in the same frame.
    global.m += kMoney;
    return true;
  }
  if (typed == settings::kCheatFlag) {
    global.cheat = 0;
    return true;
  }
  return false;
}

}  // namespace bungeo
