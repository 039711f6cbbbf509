#include "collection/o_book.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "play/o_sys.h"
#include "popups/popup_family.h"
#include "ui/carousel.h"
#include "ui/o_blur.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr const char* kNotDeveloped = "아직개발하지않은 붕어빵입니다";
// The pictures of the 56 kinds, one frame each. The book's own sprite is an invisible area over
// the whole screen, a member of the press-safe group: a swipe anywhere on the paging band leaves
// the overlay up, and a press beyond the band closes it by the book's own rule.
constexpr const char* kPictures = "spr_book";
constexpr const char* kArea = "spr_book_area";
constexpr double kGoneAt = 0.2;
constexpr double kNameBelow = 168, kTextBelow = 218, kCounterY = 120;
constexpr double kHalfSize = 0.5;

double breadmax_of(World& w) {
  const o_sys* sys = w.first<o_sys>();
  return sys ? sys->breadmax : kBreadmax;
}

void close_book(o_book& book) {
  book.world().canvas().set_alpha(1);
  close_menu(book.world());
  book.des = 1;
}
}  // namespace

std::string o_book::counter_text(double page, double breadmax) { return num_text(page) + "/" + num_text(breadmax + 1); }

double o_book::slot_scale(double p) {
  const double e = std::abs(p - kX);
  return std::max(kHalfSize, 1 - e / kX);
}

void o_book::on_create() {
  set_sprite(kArea);
  depth = ui_depth::kPopup;
  image_xscale = 0;
  image_yscale = 0;
  image_index = global.bread;
  image_speed = 0;
  angle = 0;
  x = kX;
  des = 0;
  set_kind_alpha(world(), kind::o_money, 0);
  reset_swipe(world());
  v_max = global.bread;
}

void o_book::on_step() {
  // The grow runs while closing too: together with the shrink below, each closing frame takes the
  // scale to 0.9 of itself, so the book is gone 16 frames after it starts closing from full size.
  image_xscale += (1 - image_xscale) / 10;
  angle = glow_step(angle);
  if (truthy(des)) {
    image_xscale -= 0.1;
    if (real_le(image_xscale, kGoneAt)) {
      set_kind_alpha(world(), kind::o_money, 1);
      world().canvas().set_alpha(1);
      destroy();
      return;
    }
  }
  image_yscale = image_xscale;
  turn_page(world(), image_index, kLastPage);
}

void o_book::on_press_anywhere() {
  const double py = world().mouse_y();
  if (real_lt(py, y - kReach) || real_gt(py, y + kReach)) close_book(*this);
}

void o_book::on_back_key() { close_book(*this); }

void o_book::on_draw(Canvas& canvas) {
  draw_glow(world(), canvas, x, y, image_xscale, angle);
  canvas.set_alpha(1);
  canvas.set_colour(kBlack);
  canvas.set_halign(HAlign::kCenter);
  const double page = image_index;
  const bool developed = real_le(page, v_max);
  if (developed) {
    canvas.set_font("font0");
    canvas.draw_text(x, y + kNameBelow, at_level(arraybreadname, page));
  }
  canvas.set_font("font2");
  canvas.draw_text(x, y + kTextBelow, developed ? at_level(arraybreadcont, page) : std::string(kNotDeveloped));
  canvas.draw_text(x, kCounterY, counter_text(page, breadmax_of(world())));

  // Right to left, so that each slot lies over the one to its right.
  const int pictures = world().sprite(kPictures);
  for (int d : {2, 1, 0, -1, -2}) {
    const double p = x + kItemSpacing * d + global.mouse;
    const double z = slot_scale(p) * image_xscale;
    const double k = page + d;
    // Kinds 56 and 57, asked for right of the last pages, do not exist and draw nothing.
    if (real_lt(k, 0) || real_gt(k, kLastPage)) continue;
    const Color blend = real_le(k, v_max) ? kWhite : kBlack;
    canvas.draw_sprite_ext(pictures, k, p, y, z, z, 0, blend, 1);
  }
}

void o_book::fields(FieldSink& sink) const {
  sink.field("v_max", v_max);
  sink.field("angle", angle);
  sink.field("des", des);
}

}  // namespace bungeo
