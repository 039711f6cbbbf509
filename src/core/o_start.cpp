#include "core/o_start.h"

#include "build_settings.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "engine/world.h"

namespace bungeo {

namespace {
constexpr double kLogoScale = 5;       // the logo starts five times its size
constexpr double kShrink = 15;         // and closes a fifteenth of the gap each frame
constexpr double kCurtainFade = 0.05;  // the curtain is gone after 20 frames
constexpr double kTextBelow = 200;
constexpr const char* kLoadingText = "게임정보 불러오는중..";
}  // namespace

void o_start::on_create() {
  set_sprite("spr_start");
  image_speed = 0;
  alpha = 1;
  global.cheat = 0;
  // -1 until the save has been read: the room is not left before that.
  global.m = -1;
  key = settings::kKeyNone;
  if (Storage* s = world().services().storage) {
    // A main file whose money is 0 (spent to the last unit, or never saved), or a damaged one,
    // gives way to the backup for the keys the backup holds.
    key = load_start(*s, global);
  } else {
    global.m = 0;
  }
  image_xscale = image_yscale = kLogoScale;
  alarm[kLeaveAlarm] = kLeaveFrames;
  alarm[kTestAlarm] = kTestFrames;
}

void o_start::on_step() {
  if (real_gt(alpha, 0)) alpha -= kCurtainFade;
  if (real_gt(image_xscale, 1)) {
    image_xscale += (1 - image_xscale) / kShrink;
    image_yscale = image_xscale;
  }
}

void o_start::on_alarm(int n) {
  if (n == kTestAlarm) {
    // A flagged game writes -1 as its key, so the flag survives restarts until it is cleared.
    if (!key_passes(key, global)) global.cheat = 1;
  } else if (n == kLeaveAlarm) {
    if (real_eq(global.m, -1)) {
      alarm[kLeaveAlarm] = kRetryFrames;
    } else {
      world().goto_room("play");
    }
  }
}

void o_start::on_game_start() {
  Ads* ads = world().services().ads;
  if (!ads) return;
  ads->add_banner(settings::kBannerUnitId, 1);
  // Centred on the bottom edge of the display, in display pixels; the size is asked after the
  // first banner exists.
  const Canvas& canvas = world().canvas();
  const double bx = canvas.display_width() / 2.0 - ads->banner_width() / 2;
  const double by = canvas.display_height() - ads->banner_height();
  ads->add_banner_at(settings::kBannerUnitId, 1, bx, by);
  ads->init(settings::kInterstitialUnitId, settings::kAdAppId);
}

void o_start::on_draw(Canvas& canvas) {
  // The start room's backdrop, behind everything the loading screen draws.
  canvas.draw_sprite_ext(world().sprite("spr_start_back"), 0, 0, 0, 1, 1, 0, kWhite, 1);
  canvas.set_colour(kBlack);
  canvas.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, kWhite, 1);
  canvas.set_font("font3");
  canvas.set_halign(HAlign::kCenter);
  canvas.draw_text(x, y + kTextBelow, kLoadingText);
  canvas.set_alpha(alpha);
  canvas.draw_rectangle(0, 0, kRoomWidth, kRoomHeight, false);
  canvas.set_alpha(1);
}

void o_start::on_back_key() { world().end_game(); }

void o_start::fields(FieldSink& sink) const {
  sink.field("alpha", alpha);
  sink.field("key", key);
}

}  // namespace bungeo
