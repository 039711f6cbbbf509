#include "play/o_sys.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "engine/world.h"
#include "play/o_player.h"
#include "prompts/review.h"
#include "render/blur.h"

namespace bungeo {

namespace {
constexpr double kMinute = 0.016666666666666666;  // one second of play, in minutes
constexpr double kDip = 10;                       // how far the baker dips at each bread
constexpr double kThrowDx = 76, kThrowDy = 180;   // where a bread leaves the stall, from the baker
constexpr double kCustomers = 5;
constexpr double kCustomerY = 750;
constexpr double kGiantAt = 100;       // the blessing counter past this makes a giant bread
constexpr double kInterestEvery = 60;  // seconds
constexpr double kRainbowEvery = 5;    // seconds
}  // namespace

o_player* o_sys::baker() const { return world().first<o_player>(); }

// With no baker on the field there is nobody to fall asleep: the stall counts as awake.
bool o_sys::baker_awake() const {
  const o_player* p = baker();
  return !p || real_eq(p->zz, 0);
}

double o_sys::bread_income() const {
  assert(global.bread >= 0 && global.bread < static_cast<double>(kBreadKinds));
  return at_level(arraybreadm, global.bread) * (global.breadmp * 0.05 + 1) * (world().count(kind::o_bread_s0) + 1);
}

std::string o_sys::check_prompt(double r) { return "'" + num_text(r) + "'를 입력해주세요!"; }

void o_sys::throw_bread() {
  o_player* p = baker();
  if (!p) return;
  p->y = p->yy + kDip;
  world().create(kind::o_p, p->x + kThrowDx, p->y + kThrowDy);
}

void o_sys::on_create() {
  Services& sv = world().services();
  if (sv.network && sv.network->connected() && sv.ads) sv.ads->load_interstitial();

  // Phones may turn a quick second tap into a click on another button; our input never does, so
  // there is nothing to switch off here.
  const double now = sv.clock ? sv.clock->now() : 0;
  world().random().randomize(static_cast<uint64_t>(std::llround(now * 1000)));
  nBlurInit(global);

  breadmax = kBreadmax;
  alba = 0;
  fish_s0 = 0;
  a4 = 0;
  s2_e = 0;
  cclick = 0;
  cclick_a = 0;
  review_msg = -1;
  check_msg = -1;
  check_number = 0;
  global.sysm = 0;
  global.shop = 0;
  global.click = 0;
  global.fish = 0;
  global.last_ad_time = 0;
  global.bait = 0;
  alarm[kBankbookAlarm] = kBankbookFrames;
  alarm[kSecondAlarm] = 1;
  alarm[kTenSecondAlarm] = 30;

  if (real_eq(global.sound, 1) && sv.audio) sv.audio->play("sound0", true);

  alarm[kIdleAlarm] = kIdleFrames;
}

void o_sys::on_step() {
  if (baker_awake()) alba += global.breadalba / 60;
  // Six additions of 1/6 fall just short of 1, so at auto-click level 10 the first bread comes
  // in the seventh awake frame.
  const double batch = std::floor(alba);
  if (batch > 0) {
    for (double i = 0; i < batch; ++i) {
      throw_bread();
      global.m += bread_income();
      alba -= 1;
    }
    alarm[kBatchAlarm] = 2;
  }
  if (real_gt(global.m, ceiling())) global.m = ceiling();
}

void o_sys::on_press_anywhere() {
  alarm[kIdleAlarm] = kIdleFrames;
  o_player* p = baker();
  if (real_eq(global.click, 0)) {
    throw_bread();
    double dice = 0;
    if (real_eq(world().random().irandom(9), 7) && real_gt(global.s_1, 0)) {
      dice = global.s_1 * 0.1;
      world().create(kind::o_dice, world().mouse_x(), world().mouse_y());
      world().create(kind::o_dice, world().mouse_x(), world().mouse_y());
    }
    if (p) p->dice = dice;
    global.m += bread_income() * (dice + 1);
    if (p) p->dice = 0;
    world().create(kind::o_e, world().mouse_x(), world().mouse_y());
    global.ck += 1;
    // The count test is not limited to the case without a giant bread: a rainbow gift that pushes
    // the counter past 100 while one lives makes a second one at the next press.
    if (real_gt(global.s_0, 0)) {
      if (world().count(kind::o_bread_s0) == 0) fish_s0 += 1;
      if (real_gt(fish_s0, kGiantAt)) {
        world().create(kind::o_bread_s0, 0, 0);
        fish_s0 = 0;
      }
    }
  }
  if (p) p->zz = 0;
  if (real_eq(cclick_a, 0)) {
    cclick += 1;
    cclick_a = 1;
  }
}

void o_sys::on_held_anywhere() {
  if (!real_eq(global.click, 0)) return;
  if (o_player* p = baker()) p->y = p->yy + kDip;
}

void o_sys::on_release_anywhere() {
  if (o_player* p = baker()) p->y = p->yy;
}

void o_sys::on_alarm(int n) {
  switch (n) {
    case kBatchAlarm:
      if (o_player* p = baker()) p->y = p->yy;
      break;
    case kBankbookAlarm:
      // The bankbook re-arms this alarm when it goes.
      world().create(kind::o_breadshop, 0, 352);
      break;
    case kSecondAlarm:
      second_tick();
      break;
    case kTenSecondAlarm:
      ten_second_tick();
      break;
    case kIdleAlarm:
      if (o_player* p = baker()) p->zz = 1;
      break;
    default:
      break;
  }
}

void o_sys::second_tick() {
  Services& sv = world().services();
  if (world().count(kind::o_human) < kCustomers) {
    const double from_x = real_eq(world().random().irandom(1), 0) ? -207 : 687;
    world().create(kind::o_human, from_x, kCustomerY);
  }
  if (baker_awake()) global.time += kMinute;
  // While the exit dialog lives its quit save stands.
  if (world().count(kind::o_end) == 0 && sv.storage) {
    key = s_key(global);
    save_money(*sv.storage, global);
  }
  // The flag is stored as the question is asked, so it is asked once per save whatever the answer.
  if (real_eq(global.url, 0) && real_gt(global.bread, review::kFromBread) && sv.dialogs) {
    review_msg = sv.dialogs->question(review::kQuestion);
    if (sv.storage) save_url(*sv.storage);
    global.url = 1;
  }
  check_auto_clicker();
  s2_e += 1;
  if (real_ge(s2_e, kInterestEvery)) {
    s2_e = 0;
    global.m *= global.s_2 * 0.01 + 1;
  }
  if (real_gt(global.s_0, 0) && real_gt(global.s_4, 0)) {
    a4 += 1;
    if (real_ge(a4, kRainbowEvery)) {
      a4 = 0;
      fish_s0 += global.s_4;
    }
  }
  alarm[kSecondAlarm] = 60;
}

// A player who has pressed in every one of more than 600 seconds in a row must type the number
// shown. While one number waits for its answer no second dialog opens.
void o_sys::check_auto_clicker() {
  if (real_eq(cclick_a, 1)) {
    Dialogs* dialogs = world().services().dialogs;
    if (real_gt(cclick, kAutoClickerSeconds) && real_eq(check_msg, -1) && dialogs) {
      check_number = world().random().irandom_range(1000, 9999);
      check_msg = dialogs->text_input(check_prompt(check_number), "");
    }
    cclick_a = 0;
  } else {
    cclick = 0;
  }
}

void o_sys::ten_second_tick() {
  if (Storage* s = world().services().storage) {
    key = s_key(global);
    save_backup(*s, global);
  }
  alarm[kTenSecondAlarm] = 600;
  global.bait += 1;
  if (real_gt(global.s_3, 0) && world().count(kind::o_takbae) == 0) world().create(kind::o_takbae, 147, 163);
}

void o_sys::on_dialog(const DialogAnswer& answer) {
  Services& sv = world().services();
  if (!real_eq(review_msg, -1) && real_eq(answer.id, review_msg)) {
    if (answer.ok) {
      if (sv.dialogs) sv.dialogs->message(review::kThanks);
      if (sv.links) sv.links->open(review::store_link());
    }
    return;
  }
  if (!real_eq(check_msg, -1) && real_eq(answer.id, check_msg)) {
    check_msg = -1;
    if (answer.ok && answer.result == num_text(check_number)) {
      cclick = 0;
    } else {
      save_before_leaving();
      world().end_game();
    }
  }
}

void o_sys::on_back_key() {
  // The exit dialog itself keeps a second one from opening.
  if (real_eq(global.click, 0) && world().count(kind::o_end) == 0) world().create(kind::o_end, 0, 0);
}

void o_sys::on_shift_key() { global.m *= 2; }

void o_sys::on_suspend() { save_before_leaving(); }

void o_sys::save_before_leaving() {
  Storage* s = world().services().storage;
  if (!s) return;
  key = s_key(global);
  save_on_leave(*s, global, world().count(kind::o_end) > 0);
}

void o_sys::fields(FieldSink& sink) const {
  sink.field("breadmax", breadmax);
  sink.field("alba", alba);
  sink.field("fish_s0", fish_s0);
  sink.field("a4", a4);
  sink.field("s2_e", s2_e);
  sink.field("cclick", cclick);
  sink.field("cclick_a", cclick_a);
  sink.field("review_msg", review_msg);
  sink.field("key", key);
  sink.field("check_msg", check_msg);
  sink.field("check_number", check_number);
}

}  // namespace bungeo
