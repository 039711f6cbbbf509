#include "minigames/o_fish.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "build_settings.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "minigames/fish_chain.h"
#include "minigames/minigame_depth.h"

namespace bungeo {

namespace {
constexpr double kBaitTextDy = 250, kBestTextDy = 280;
constexpr size_t kMaxKeptCasts = 4000;  // as many as the board takes from one opening
}  // namespace

void o_fish::on_create() {
  set_sprite("spr_fish");
  depth = minigame_depth::kFishPanel;
  // Wherever the shop creates it, the panel stands in the middle of the overlay.
  x = kX;
  y = kY;
  image_yscale = 0;
  image_speed = kWaiting;
  opened_ = world().frame_number();
  if (GameServices* games = world().services().games) games->request_ticket("fishing");
}

void o_fish::on_step() {
  // Aiming at 1.1 unfolds it in 23 frames, to about 1.0025.
  if (real_lt(image_yscale, 1)) image_yscale += (1.1 - image_yscale) / 10;
  if (world().count(kind::o_blur) == 0) destroy();
}

void o_fish::on_press() {
  world().each(kind::o_fish_p, [](Entity& p) { p.destroy(); });
  best = 0;
  if (real_gt(global.bait, 0)) cast();
  // Even a press without bait shows its count (0) for the same time.
  alarm[0] = kShowFrames;
  image_speed = kShowing;
}

void o_fish::cast() {
  GameServices* games = world().services().games;
  if (!asked_) {
    asked_ = true;
    if (games) ticket_ = games->take_ticket("fishing");
    if (ticket_) chain_.randomize(ticket_->seed);
  }
  // Without a ticket the catch comes from the game's one generator, as it always has.
  best = fish_chain(ticket_ ? chain_ : world().random(), i, [&] {
    global.pish += 1;
    world().create(kind::o_fish_p, x, y);
  });
  if (real_gt(best, global.bestpish)) global.bestpish = best;
  // Every cast is posted, a catch of 0 and a flagged save included.
  if (games) games->post_score(settings::kLeaderboardFish, best);
  if (ticket_ && casts_.size() < kMaxKeptCasts) casts_.emplace_back(world().frame_number() - opened_, best);
  if (Storage* s = world().services().storage) save_fishing(*s, global);
  global.bait -= 1;
}

void o_fish::on_destroy() {
  GameServices* games = world().services().games;
  if (!games || !ticket_ || casts_.empty()) return;
  nlohmann::json casts = nlohmann::json::array();
  double top = 0;
  for (const auto& [frame, caught] : casts_) {
    casts.push_back({{"frame", frame}, {"catch", static_cast<long long>(caught)}});
    top = std::max(top, caught);
  }
  games->submit_verified(settings::kLeaderboardFish, top, *ticket_, nlohmann::json{{"casts", casts}}.dump());
}

void o_fish::on_alarm(int n) {
  if (n == 0) image_speed = kAfter;
}

void o_fish::on_draw(Canvas& canvas) {
  draw_self(canvas);
  canvas.set_colour(kBlack);
  canvas.set_alpha(1);
  canvas.set_halign(HAlign::kCenter);
  canvas.set_font("font2");
  canvas.draw_text(x, y + kBaitTextDy, "가지고있는 미끼수:" + num_text(global.bait));
  canvas.draw_text(x, y + kBestTextDy, "최고기록:" + num_text(global.bestpish));
  if (real_eq(image_speed, kShowing)) {
    // All breads of a cast are made together and live equally long: this is the last catch.
    canvas.set_colour(kWhite);
    canvas.draw_text(x, y, num_text(world().count(kind::o_fish_p)));
  }
}

void o_fish::fields(FieldSink& sink) const {
  sink.field("best", best);
  sink.field("i", i);
}

void o_fish_p::on_create() {
  set_sprite("spr_fish_p");
  depth = minigame_depth::kCaughtBread;
  Random& r = world().random();
  image_index = r.irandom(global.bread);
  image_speed = 0;
  alarm[0] = kLifetime;
  set_direction(r.irandom(360));
  set_speed(5);
}

void o_fish_p::on_step() {
  // The spin follows the speed, so it turns back when the bread does.
  image_angle += speed();
  set_speed(speed() - 0.1);
}

void o_fish_p::on_alarm(int n) {
  if (n == 0) destroy();
}

}  // namespace bungeo
