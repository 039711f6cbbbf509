#include "popups/popup_family.h"

#include <cmath>
#include <string>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "prompts/preload.h"
#include "ui/ui_depth.h"

namespace bungeo {

namespace {
constexpr double kGlowTurn = 360;
constexpr double kGlowRestart = 350;
constexpr double kGoneAt = 0.2;

constexpr const char* kSkinText = "스킨이 도착했습니다!#도감에서 스킨을 적용시켜보세요";
}  // namespace

double glow_step(double angle) {
  angle += (kGlowTurn - angle) / 100;
  return real_gt(angle, kGlowRestart) ? 0 : angle;
}

void draw_glow(World& w, Canvas& canvas, double x, double y, double scale, double angle) {
  canvas.set_blend_mode(BlendMode::kAdd);
  canvas.draw_sprite_ext(w.sprite("spr_pop"), 0, x, y, scale, scale, angle, kWhite, 1);
  canvas.set_blend_mode(BlendMode::kNormal);
}

void set_kind_alpha(World& w, KindId kind, double alpha) {
  w.each(kind, [&](Entity& e) { e.image_alpha = alpha; });
}

void PopupFamily::family_create() {
  set_sprite(sprite_);
  depth = ui_depth::kPopup;
  image_xscale = 0;
  image_yscale = 0;
  image_speed = 0;
  angle = 0;
  x = kX;
  des = 0;
}

bool PopupFamily::grow_or_shrink() {
  if (!truthy(des)) {
    image_xscale += (1 - image_xscale) / 10;  // 0.96 after 31 frames
  } else {
    image_xscale -= 0.1;  // 8 frames from full size
    if (real_le(image_xscale, kGoneAt)) return true;
  }
  image_yscale = image_xscale;
  return false;
}

void PopupFamily::draw_family(Canvas& canvas) {
  draw_glow(world(), canvas, x, y, image_xscale, angle);
  draw_self(canvas);
}

void PopupFamily::fields(FieldSink& sink) const {
  sink.field("des", des);
  sink.field("angle", angle);
}

std::string income_line(double kind) {
  // Whole numbers of won, in plain digits.
  return "가격: " + num_text(at_level(arraybreadm, kind - 1) * 100) + "원 -> " +
         num_text(at_level(arraybreadm, kind) * 100) + "원";
}

void o_bread_p::on_create() {
  family_create();
  image_index = global.bread;  // the kind just developed
  y = kY;
  set_kind_alpha(world(), kind::o_paper, 0);
  set_kind_alpha(world(), kind::o_ok, 0);
  set_kind_alpha(world(), kind::o_money, 0);
  preload_interstitial(world());
  // Whatever the music switch says.
  if (Audio* audio = world().services().audio) audio->play("sound_Panpare", false);
}

void o_bread_p::on_end_step() {
  angle = glow_step(angle);
  // Whatever else sets the buy button's alpha, it stays hidden while the popup is up.
  set_kind_alpha(world(), kind::o_ok, 0);
  if (grow_or_shrink()) {
    set_kind_alpha(world(), kind::o_paper, 1);
    set_kind_alpha(world(), kind::o_ok, 1);
    set_kind_alpha(world(), kind::o_money, 1);
    destroy();
  }
}

// What follows a development: the like prompt, the ending, or an interstitial attempt.
void o_bread_p::on_destroy() {
  const double kind_shown = image_index;
  KindId next = kind::o_ad;
  if (real_eq(kind_shown, kLikePromptKind))
    next = kind::o_face;
  else if (real_eq(kind_shown, kLastKind))
    next = kind::o_ending_go;
  world().create(next, 0, 0);
}

void o_bread_p::on_draw(Canvas& canvas) {
  // The glow, then a card of its own behind the three lines, growing with the popup, so that they
  // read over any field (the last bread's popup stands over the undimmed field); then the bread.
  draw_glow(world(), canvas, x, y, image_xscale, angle);
  canvas.draw_sprite_ext(world().sprite("spr_pop_card"), 0, kX, kCardY, image_xscale, image_yscale, 0, kWhite, 1);
  draw_self(canvas);
  canvas.set_alpha(1);
  canvas.set_colour(kBlack);
  canvas.set_halign(HAlign::kCenter);
  const double bread = global.bread;
  canvas.set_font("font0");
  canvas.draw_text(kX, 470, at_level(arraybreadname, bread));
  canvas.set_font("font2");
  canvas.draw_text(kX, 520, at_level(arraybreadcont, bread));
  canvas.set_font("font_bread_price");
  canvas.draw_text(kX, 640, income_line(bread));
}

void o_skin_p::on_create() {
  family_create();
  image_index = 1;
  set_kind_alpha(world(), kind::o_money, 0);
}

void o_skin_p::on_end_step() {
  angle = glow_step(angle);
  if (grow_or_shrink()) {
    set_kind_alpha(world(), kind::o_money, 1);
    destroy();
  }
}

void o_skin_p::on_draw(Canvas& canvas) {
  draw_family(canvas);
  canvas.set_alpha(1);
  canvas.set_font("font2");
  canvas.set_halign(HAlign::kCenter);
  canvas.draw_text(kX, 526, kSkinText);
}

}  // namespace bungeo
