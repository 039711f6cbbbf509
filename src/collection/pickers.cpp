#include "collection/pickers.h"

#include <algorithm>
#include <string>

#include "collection/arrows.h"
#include "core/at_level.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/field_layers.h"
#include "play/o_player.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kBandTop = 530, kBandBottom = 565, kBandAlpha = 0.7, kBandTextY = 535;

// Both arrows, created with the picker.
void create_arrows(World& w) {
  w.create<o_next>(o_next::kX, o_next::kY);
  w.create<o_undo>(o_undo::kX, o_undo::kY);
}

// When the picker ends, its arrows shrink away with it.
void send_arrows_away(World& w) {
  if (w.count(kind::o_next) == 0) return;
  w.each<o_next>([](o_next& b) { b.des = 1; });
  w.each<o_undo>([](o_undo& b) { b.des = 1; });
}

// The overlay stays at work but its dimming picture vanishes, so that the preview is seen as it is.
void hide_overlay_picture(World& w) {
  w.each<o_blur>([](o_blur& b) { b.image_xscale = 0; });
}

void set_baker_frame(World& w, double frame) {
  w.each<o_player>([&](o_player& p) { p.image_index = frame; });
}

// The background shown is always the same frame of the background and of the field boundary.
void set_background(World& w, double frame) {
  w.each<o_back>([&](o_back& b) { b.image_index = frame; });
  w.each<o_q>([&](o_q& q) { q.image_index = frame; });
}
}  // namespace

void o_book_player::on_create() {
  create_arrows(world());
  PushButton::on_create();
  depth = ui_depth::kSheetButton;
  const o_player* baker = world().first<o_player>();
  global.next = baker ? baker->image_index : 0;
  hide_overlay_picture(world());
}

void o_book_player::on_step() {
  // Clamped before anything is drawn, so no skin that is not owned is ever shown or saved; a
  // "skinh" saved ahead of "skin" comes down to the last skin owned at once.
  global.next = std::clamp(global.next, 0.0, global.skin);
  set_baker_frame(world(), global.next);
  push_step();
  // The auto-click batches dip the baker; not while it is being looked at.
  world().each<o_player>([](o_player& p) { p.y = p.yy; });
}

void o_book_player::on_release() {
  set_baker_frame(world(), global.next);
  if (Storage* s = world().services().storage) save_skinh(*s, global.next);
  close_menu(world());
  des = 1;
}

void o_book_player::on_destroy() { send_arrows_away(world()); }

std::string o_book_back::band_text(double level) { return "붕어빵" + num_text(level) + "단계부터 사용가능합니다"; }

double o_book_back::unlock_level(double n) const { return at_level(stop, n); }

void o_book_back::on_create() {
  create_arrows(world());
  stop = kUnlock;
  PushButton::on_create();
  depth = ui_depth::kSheetButton;
  global.next = global.back_h;
  hide_overlay_picture(world());
  maxx = 4;
}

void o_book_back::on_step() {
  global.next = std::clamp(global.next, 0.0, maxx);
  // A locked background shows too: the preview is how the player sees what the level unlocks.
  set_background(world(), global.next);
  push_step();
}

void o_book_back::on_release() {
  if (real_ge(global.bread, unlock_level(global.next))) {
    global.back_h = global.next;
    set_background(world(), global.back_h);
    if (Storage* s = world().services().storage) save_backh(*s, global);
  } else {
    // Locked: the applied background comes back and nothing is saved.
    set_background(world(), global.back_h);
  }
  close_menu(world());
  des = 1;
}

void o_book_back::on_destroy() {
  send_arrows_away(world());
  // While shrinking away the step kept showing the choice, a locked one too.
  set_background(world(), global.back_h);
}

void o_book_back::on_draw(Canvas& canvas) {
  canvas.set_colour(kWhite);
  canvas.set_alpha(kBandAlpha);
  canvas.draw_rectangle(0, kBandTop, kRoomWidth, kBandBottom, false);
  canvas.set_colour(kBlack);
  canvas.set_halign(HAlign::kCenter);
  canvas.set_alpha(1);
  canvas.set_font("font2");
  canvas.draw_text(kPickerX, kBandTextY, band_text(unlock_level(global.next)));
  draw_self(canvas);
}

void o_book_back::fields(FieldSink& sink) const {
  PushButton::fields(sink);
  for (size_t i = 0; i < stop.size(); ++i) sink.field(("stop" + std::to_string(i)).c_str(), stop[i]);
  sink.field("maxx", maxx);
}

}  // namespace bungeo
