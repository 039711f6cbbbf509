// The HUD, drawn by the game controller: the money text over the money panel and the blessing counter.
#include <algorithm>
#include <cctype>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/o_sys.h"

namespace bungeo {

namespace {
// The text shrinks by a sixtieth per digit so that the 15 digits of the money ceiling still fit
// the panel (at 0.75); commas do not count.
double money_scale(const std::string& text) {
  const auto digits = std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  return 1 - static_cast<double>(digits) / 60;
}
}  // namespace

void o_sys::on_draw(Canvas& canvas) {
  // Popups and shop pages hide the HUD through the money panel's alpha.
  const Entity* panel = world().first(kind::o_money);
  const double hud_alpha = panel ? panel->image_alpha : 1;

  canvas.set_colour(kBlack);
  canvas.set_font("font0");
  canvas.set_halign(HAlign::kCenter);
  canvas.set_alpha(hud_alpha);
  const std::string money = money_text(global.m);
  const double scale = money_scale(money);
  canvas.draw_text_transformed(240, 16, money + "원", scale, scale, 0);

  canvas.set_font("font3");
  canvas.set_halign(HAlign::kLeft);
  if (real_gt(global.s_0, 0)) {
    canvas.draw_sprite(world().sprite("sprite37"), 0, 0, 120);
    canvas.draw_text(0, 140, num_text(fish_s0));
  }
}

}  // namespace bungeo
