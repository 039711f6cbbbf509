#include "menu/o_mn_bread.h"

#include <cmath>

#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_menu.h"
#include "menu/upgrade_lines.h"
#include "ui/badge.h"

namespace bungeo {

namespace {
// Where the special shop's hub is created; it puts itself at x = 240.
constexpr double kShopX = 224, kShopY = 236;

// The book and settings categories: three option buttons of their kind, frames 0 to 2.
void open_list_of_three(World& w, KindId kind) {
  for (int i = 0; i < 3; ++i)
    if (Entity* b = w.create(kind, OptionButton::kStartX, kListRows[i])) b->image_index = i;
}
}  // namespace

void o_mn_bread::on_create() {
  OptionButton::on_create();
  click = 0;
}

void o_mn_bread::on_release() {
  // A button already leaving takes no choice: otherwise a quick second tap on a leaving button
  // would open a second category over the first.
  if (truthy(des)) return;
  world().each<o_mn_bread>([](o_mn_bread& b) { b.des = 1; });
  click = 1;
}

// Categories whose kinds are not built yet create nothing here (World::create gives nullptr).
void o_mn_bread::on_destroy() {
  if (!truthy(click)) return;
  switch (static_cast<int>(std::lround(image_index))) {
    case kUpgradeStore:
      s_sh_bread(world());
      break;
    case kSpecialShop:
      world().create(kind::o_shop, kShopX, kShopY);
      break;
    case kCollection:
      open_list_of_three(world(), kind::o_bk_bread);
      break;
    case kSettings:
      open_list_of_three(world(), kind::o_st_bread);
      break;
    default:
      break;
  }
}

bool o_mn_bread::badge() const {
  switch (static_cast<int>(std::lround(image_index))) {
    case kUpgradeStore:
      return upgrade_affordable(global);
    case kSpecialShop:
      return card_affordable(global) || skin_affordable(global);
    default:
      return false;
  }
}

void o_mn_bread::fields(FieldSink& sink) const {
  OptionButton::fields(sink);
  sink.field("click", click);
}

}  // namespace bungeo
