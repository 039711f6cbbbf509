/*
 * Opens the menu when the button is released: four category buttons over a new overlay, while the
 * button itself starts to close. The number of live overlays decides whether it may open.
 */
#include "menu/o_menu.h"

#include "engine/reals.h"
#include "engine/world.h"
#include "prompts/preload.h"
#include "ui/badge.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

bool menu_badge(const Global& global) {
  return upgrade_affordable(global) || card_affordable(global) || skin_affordable(global);
}

void o_menu::on_create() {
  PushButton::on_create();
  depth = ui_depth::kMenuButton;
}

void o_menu::on_step() {
  // An overlay that on_release did not open also sends this button away.
  if (!truthy(des) && !truthy(a) && world().count(kind::o_blur) == 1) des = 1;
  push_step();
}

void o_menu::on_release() {
  // Never a second overlay, not even while one is still fading out.
  if (world().count(kind::o_blur) > 0) return;
  // The frame set here is the category the button later opens: i = 2 stands at y 448 and is the
  // collection.
  for (int i = 0; i < 4; ++i)
    if (Entity* b = world().create(kind::o_mn_bread, OptionButton::kStartX, kListRows[i])) b->image_index = i;
  des = 1;
  world().create(kind::o_blur, 0, 0);
  preload_interstitial(world());
}

void o_menu::on_draw(Canvas& canvas) {
  draw_self(canvas);
  if (menu_badge(global))
    canvas.draw_sprite_ext(world().sprite("spr_buy_ok"), 0, x + kBadgeDx, y + kBadgeDy, image_xscale, image_yscale, 0,
                           kWhite, image_alpha);
}

}  // namespace bungeo
