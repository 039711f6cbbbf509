#include "menu/o_st_bread.h"

#include <cmath>

#include "build_settings.h"
#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_rank.h"
#include "play/o_sys.h"
#include "ui/o_blur.h"

namespace bungeo {

namespace {
constexpr double kCapTimes = 20;
constexpr const char* kMusic = "sound0";
// The switch's state, drawn on the sound button where its label leaves room: 0 on, 1 off.
constexpr const char* kSwitchSprite = "spr_st_sound";
constexpr double kSwitchDx = 48, kSwitchDy = 24;

void post_scores(const Global& global, GameServices& games) {
  games.post_score(settings::kLeaderboardMoney, o_st_bread::money_score(global.m));
  games.post_score(settings::kLeaderboardTouch, global.ck);
  games.post_score(settings::kLeaderboardTime, global.time);
}

// After every choice the music follows the switch; a music already playing goes on undisturbed.
void music_rule(const Global& global, Audio& audio) {
  if (real_eq(global.sound, -1)) {
    if (audio.is_playing(kMusic)) audio.stop(kMusic);
  } else if (!audio.is_playing(kMusic)) {
    audio.play(kMusic, true);
  }
}
}  // namespace

double o_st_bread::money_cap(double breadmax) { return at_level(arraybreadev, breadmax) * kCapTimes; }

double o_st_bread::money_score(double m) { return std::floor(m / 10000); }

std::string o_st_bread::statistics_text(const Global& global) {
  const double price = std::floor(at_level(arraybreadm, global.bread) * (global.breadmp * 0.05 + 1));
  return "플레이시간:" + num_text(global.time) + "분#터치한수:" + num_text(global.ck) +
         "#붕어빵가격:" + hundreds_text(price) + "원";
}

void o_st_bread::on_create() {
  OptionButton::on_create();
  // Each of the three buttons does both as it is created, so one opening posts every score three times.
  if (const o_sys* sys = world().first<o_sys>()) {
    const double cap = money_cap(sys->breadmax);
    if (real_gt(global.m, cap)) global.m = cap;
  }
  GameServices* games = world().services().games;
  if (!truthy(global.cheat) && games) post_scores(global, *games);
}

void o_st_bread::on_release() {
  // A button already leaving takes no choice: a quick second tap on the music switch would
  // otherwise turn it back at once.
  if (truthy(des)) return;
  const Services& sv = world().services();
  bool screen = false;  // the leaderboard screen opened: the menu closes with it
  switch (static_cast<int>(std::lround(image_index))) {
    case kLeaderboards:
      if (sv.games) {
        if (sv.games->signed_in()) {
          sv.games->show_leaderboards();
          screen = world().create(kind::o_rank, o_rank::kX, o_rank::kY) != nullptr;
        } else {
          sv.games->sign_in();
        }
      }
      break;
    case kStatistics:
      if (sv.dialogs) sv.dialogs->message(statistics_text(global));
      break;
    case kSound:
      global.sound = -global.sound;
      if (sv.storage) save_sound(*sv.storage, global);
      break;
    default:
      break;
  }
  world().each<o_st_bread>([](o_st_bread& b) { b.des = 1; });
  if (!screen) close_menu(world());
  if (sv.audio) music_rule(global, *sv.audio);
}

void o_st_bread::on_draw(Canvas& canvas) {
  OptionButton::on_draw(canvas);
  if (std::lround(image_index) != kSound) return;
  const double state = real_eq(global.sound, -1) ? 1 : 0;
  canvas.draw_sprite_ext(world().sprite(kSwitchSprite), state, x + kSwitchDx * image_xscale,
                         y + kSwitchDy * image_yscale, image_xscale, image_yscale, 0, kWhite, image_alpha);
}

}  // namespace bungeo
