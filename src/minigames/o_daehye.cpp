#include "minigames/o_daehye.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "build_settings.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "minigames/minigame_depth.h"

namespace bungeo {

namespace {
constexpr double kTimerX = 120, kTimerY = 4;
constexpr double kCountX = 230, kCountY = 90;
constexpr double kReadyX = 40, kReadyY = 4;
constexpr double kResultX = 170, kResultY = 4;
constexpr double kFieldBottom = 750;
// A contest has 1285 frames and a press needs a release between: no hand makes more presses.
constexpr size_t kMaxKeptPresses = 700;
}  // namespace

std::string contest_time_text(double time) {
  // The timer comes down by steps of 0.01 and may end a hair below zero; adding 0 turns the
  // rounded -0 into 0.
  const double shown = std::round(time * 100) / 100 + 0.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", shown);
  return buf;
}

void o_daehye::on_create() {
  set_sprite("spr_daehye");
  image_speed = 0;
  depth = minigame_depth::kContest;
  time = 15;
  start = 5;
  touch = 0;
  light = 1;
  // A second entry starts nothing and leaves the running contest as it is.
  if (world().count(kind::o_daehye) > 1) {
    destroy();
    return;
  }
  alarm[kCountdownAlarm] = kCountFrames;
  alarm[kLightAlarm] = kOpeningFlash;
  first_frame_ = world().frame_number();
  if (GameServices* games = world().services().games) games->request_ticket("contest");
}

void o_daehye::on_alarm(int n) {
  switch (n) {
    case kCountdownAlarm:
      // The firing that brings start to 0 arms once more; that last one finds 0 and stops.
      if (real_gt(start, 0)) {
        start -= 1;
        alarm[kCountdownAlarm] = kCountFrames;
      }
      break;
    case kLightAlarm:
      light = 0;
      break;
    case kEndAlarm:
      light = 1;  // white until the contest closes
      if (GameServices* games = world().services().games) {
        games->post_score(settings::kLeaderboardContest, touch);
        // With the board's ticket the count goes once more with its presses, to be replayed there.
        if (auto ticket = games->take_ticket("contest"))
          games->submit_verified(settings::kLeaderboardContest, touch, *ticket,
                                 nlohmann::json{{"presses", presses_}}.dump());
      }
      if (real_gt(touch, global.besttouch)) global.besttouch = touch;
      if (Storage* s = world().services().storage) save_contest(*s, global);
      alarm[kCloseAlarm] = kCloseFrames;
      break;
    case kCloseAlarm:
      destroy();
      break;
    default:
      break;
  }
}

void o_daehye::on_step() {
  if (!real_eq(start, 0)) return;
  if (real_gt(time, 0)) {
    // Hundredths count the frames left in the second: past x.00 the next step lands on (x-1).59,
    // so the very first step turns 15 into 14.59.
    time -= 0.01;
    if (real_eq(time - std::floor(time), 0.99)) time -= 0.4;
  } else {
    start = -1;
    alarm[kEndAlarm] = kResultFrames;
  }
}

// Presses come before the step: the press of the frame whose step finds the timer out still counts.
void o_daehye::on_press_anywhere() {
  if (presses_.size() < kMaxKeptPresses) presses_.push_back(world().frame_number() - first_frame_);
  if (!real_eq(start, 0)) return;
  touch += 1;
  light = 1;
  alarm[kLightAlarm] = kPressFlash;
}

// No alpha of its own: everything takes the alpha in force.
void o_daehye::on_draw(Canvas& canvas) {
  canvas.draw_sprite(world().sprite("spr_daehye_back"), image_index, 0, 0);
  if (truthy(light)) {
    canvas.set_colour(kWhite);
    canvas.draw_rectangle(0, 0, kRoomWidth, kFieldBottom, false);
  }
  draw_self(canvas);
  canvas.set_colour(kRed);
  canvas.set_font("font_daehye");
  canvas.set_halign(HAlign::kLeft);
  if (real_eq(start, 0)) {
    canvas.draw_text(kTimerX, kTimerY, contest_time_text(time));
    canvas.set_font("font_daehye_count");
    canvas.set_halign(HAlign::kCenter);
    canvas.draw_text(kCountX, kCountY, num_text(touch));
  }
  if (real_gt(start, 0)) canvas.draw_text(kReadyX, kReadyY, "READY.." + num_text(start));
  if (real_eq(start, -1)) {
    canvas.set_font("font_daehye");
    canvas.set_halign(HAlign::kLeft);
    canvas.draw_text(kResultX, kResultY, num_text(touch));
  }
}

void o_daehye::fields(FieldSink& sink) const {
  sink.field("time", time);
  sink.field("start", start);
  sink.field("touch", touch);
  sink.field("light", light);
}

}  // namespace bungeo
