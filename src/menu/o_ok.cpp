#include "menu/o_ok.h"

#include <cmath>

#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_paper.h"
#include "menu/upgrade_lines.h"
#include "popups/o_bread_up.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
// The strengthening gamble: a roll of 0 to 99 succeeds at 49 or less, half of the time.
constexpr double kRollTop = 99;
constexpr double kRollWins = 49;

void retitle_sheet(World& w, const std::string& title) {
  w.each<o_paper>([&](o_paper& p) { p.name = title; });
}
}  // namespace

void o_ok::on_create() {
  set_sprite("spr_ok");
  image_speed = 0;
  depth = ui_depth::kSheetButton;
  y += kDrop;
  xx = x;
  yy = y;
  des = 0;
}

void o_ok::on_step() {
  image_alpha = real_ge(global.m, global.sysm) ? 1 : kDimmed;
  const o_paper* sheet = world().first<o_paper>();
  if (!sheet) return;
  if (real_eq(sheet->image_alpha, 0)) image_alpha = 0;  // hidden with the sheet
  if (truthy(sheet->des)) destroy();
}

void o_ok::on_held() {
  // It stays where the last shake left it; nothing puts it back on release.
  x = xx + world().random().irandom_range(-kShake, kShake);
  y = yy + world().random().irandom_range(-kShake, kShake);
}

void o_ok::on_release() {
  // A dimmed or hidden button never buys.
  if (truthy(des) || !real_eq(image_alpha, 1) || !real_ge(global.m, global.sysm)) return;
  buy_upgrade(world());
}

void buy_upgrade(World& w) {
  Global& global = global_of(w);
  const int line = static_cast<int>(std::lround(global.shop));
  if (line_maxed(w, line)) return;  // never past the last level of its table
  spend_money(global, global.sysm);
  switch (line) {
    case kLineBread:
      global.bread += 1;
      w.create(kind::o_bread_p, kPopupX, kPopupY);
      global.sysm = line_price(global, kLineBread);
      retitle_sheet(w, line_title(kLineBread, global.bread, false));
      break;
    case kLinePromotion:
      if (real_le(global.breadmp, kPromotionLevels)) {
        global.breadmp += 1;  // levels 1 to 21 are certain
      } else {
        // Paid whether it succeeds or not; a failure leaves the level and the price as they were.
        const double roll = w.random().irandom(kRollTop);
        if (real_le(roll, kRollWins)) global.breadmp += 1;
        if (auto* up = w.create<o_bread_up>(kPopupX, kPopupY)) up->a = roll;
      }
      global.sysm = line_price(global, kLinePromotion);
      retitle_sheet(w, line_title(kLinePromotion, global.breadmp, strengthening_now(global)));
      break;
    case kLineAlba:
      global.breadalba += 1;
      global.sysm = line_price(global, kLineAlba);
      retitle_sheet(w, line_title(kLineAlba, global.breadalba, false));
      break;
    default:
      global.breadch += 1;
      global.sysm = line_price(global, kLineChain);
      retitle_sheet(w, line_title(kLineChain, global.breadch, false));
      break;
  }
  if (Storage* s = w.services().storage) save_upgrade(*s, global, line_save_key(line));
}

void o_ok::fields(FieldSink& sink) const {
  sink.field("xx", xx);
  sink.field("yy", yy);
  sink.field("des", des);
}

}  // namespace bungeo
