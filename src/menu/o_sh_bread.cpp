#include "menu/o_sh_bread.h"

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_paper.h"
#include "menu/upgrade_lines.h"

namespace bungeo {

namespace {
// Where the sheet opens.
constexpr double kSheetX = 250, kSheetY = 400;
}  // namespace

void o_sh_bread::on_step() {
  image_index = line() == kLinePromotion && strengthening_now(global) ? kStrengtheningFrame : sh;
  if (!option_step()) return;
  image_alpha = alpha;
}

bool o_sh_bread::badge() const { return real_le(sysm, global.m); }

void o_sh_bread::on_release() {
  // Under an open special shop an option opens nothing: its sheet would stand over the shop, and
  // its price would become what the shop's buy button reads.
  if (!real_eq(alpha, 1) || world().count(kind::o_paper) > 0) return;
  if (world().count(kind::o_shop) > 0 || world().count(kind::o_shop_o) > 0) return;
  auto* sheet = world().create<o_paper>(kSheetX, kSheetY);
  if (sheet) {
    sheet->name = name;
    sheet->cont = cont;
  }
  world().each<o_sh_bread>([](o_sh_bread& b) { b.des = 1; });
  global.shop = sh;
  global.sysm = sysm;
  if (sheet && line() == kLinePromotion && strengthening_now(global)) {
    sheet->name = line_title(kLinePromotion, global.breadmp, true);
    sheet->cont = line_description(kLinePromotion, true);
  }
}

void o_sh_bread::fields(FieldSink& sink) const {
  OptionButton::fields(sink);
  sink.field("sh", sh);
  sink.field("name", name);
  sink.field("cont", cont);
  sink.field("sysm", sysm);
  sink.field("alpha", alpha);
}

}  // namespace bungeo
