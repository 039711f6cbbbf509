#include "play/o_player.h"

#include <algorithm>
#include <cmath>

#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/world.h"
#include "play/field_layers.h"

namespace bungeo {

namespace {
constexpr double kBarWidth = 156;
constexpr double kBarHeight = 44;
constexpr double kBarLeft = 160;
constexpr double kBarAbove = 32;  // the bar's top stands this far above the baker's y
}  // namespace

double progress_fill_width(double money, double price) { return std::floor(money / price * kBarWidth); }

void o_player::on_create() {
  set_sprite("spr_player");
  depth = field_depth::kBaker;
  dice = 0;
  yy = y;
  nBlurCreate(*this, blur_);
  image_speed = 0;
  // The worn skin is the baker's own key; the start screen does not read it.
  image_index = read_skinh(*world().services().storage);
  zz = 0;
}

void o_player::on_draw(Canvas& canvas) {
  // Only the dips move the baker; it records no rotation, so they alone blur it.
  nBlurDraw2(*this, blur_, canvas, zz);

  // The bar dips with the baker. It is drawn opaque with its own alpha instead of taking whatever
  // drawing alpha the entity before it left behind (the HUD sets 0 while a popup hides it).
  const int bar = world().sprite("spr_e");
  const SpriteInfo* info = world().sprites().get(bar);
  if (!info) return;
  const double price = arraybreadev[static_cast<size_t>(global.bread)];
  const double fill = std::min(progress_fill_width(global.m, price), double(info->width));
  const double top = y - kBarAbove;
  canvas.draw_sprite_part_ext(bar, 1, 0, 0, fill, kBarHeight, kBarLeft, top, 1, 1, kWhite, 1);
  canvas.draw_sprite_ext(bar, 0, kBarLeft, top, 1, 1, 0, kWhite, 1);
}

void o_player::fields(FieldSink& sink) const {
  sink.field("yy", yy);
  sink.field("zz", zz);
  sink.field("dice", dice);
}

}  // namespace bungeo
