// The economy run: plays a whole game headless with a simple, stated strategy, through the game's
// own controls, and writes the game state once a game minute as CSV (tools/economy.sh makes the
// report from it).
//
// The strategy, named by the options: taps the field at a human rate; buys through the menu by its
// rule (the cheapest affordable of the upgrade lines and, unless told not to, the cards; or a new
// bread whenever one is affordable, else the cheapest); presses every bankbook; lets its taps
// collect the deliveries; unless told not to, casts all bait at the fishing pond and plays the
// contest once a game hour at 8 taps a second; sits through each interstitial for the time given;
// answers the dialogs as a player would (the auto-clicker's number typed in, the review declined,
// the like prompt accepted). Next to the CSV it writes every purchase (FILE.events.csv) and the
// strategy it played (FILE.json).
#include "core/economy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/at_level.h"
#include "core/game_state.h"
#include "core/state_dump.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game/definition.h"
#include "menu/o_sh_bread.h"
#include "menu/upgrade_lines.h"
#include "minigames/o_breadshop.h"
#include "minigames/payouts.h"
#include "platform/headless/host.h"
#include "play/o_player.h"
#include "play/o_sys.h"
#include "prompts/o_face.h"
#include "shop/o_buy.h"
#include "shop/o_shop_o.h"
#include "shop/shop_texts.h"

namespace bungeo::economy {
namespace {

constexpr const char* kUsage =
    "usage: bungeo_economy --out FILE.csv [--minutes M] [--tap-rate R] [--seed N] [--save bread.ini]\n"
    "                      [--strategy cheapest|bread-first] [--no-cards] [--no-fishing] [--no-contest]\n"
    "                      [--no-strengthening]\n"
    "                      [--ad-seconds S] [--quiet] [--assets DIR]\n";

// The buying rule.
enum class Rule { kCheapest, kBreadFirst };

struct Options {
  std::string out;
  std::string assets = BUNGEO_ASSETS_OUT;
  std::string save;  // a bread.ini to start from
  double minutes = 600;
  double tap_rate = 6;
  double ad_seconds = 0;  // what an interstitial costs a real player: that long without a touch
  uint64_t seed = 1;
  Rule rule = Rule::kCheapest;
  bool cards = true;
  bool fishing = true;
  bool contest = true;
  bool strengthening = true;  // false: promotion stops at the last certain level
  bool quiet = false;
};

const char* rule_name(Rule r) { return r == Rule::kBreadFirst ? "bread-first" : "cheapest"; }

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    const std::pair<const char*, bool*> switches[] = {{"--no-cards", &o.cards},
                                                      {"--no-fishing", &o.fishing},
                                                      {"--no-contest", &o.contest},
                                                      {"--no-strengthening", &o.strengthening}};
    bool matched = false;
    for (const auto& [name, field] : switches)
      if (a == name) *field = false, matched = true;
    if (a == "--quiet") o.quiet = matched = true;
    if (matched) continue;
    if (!(v = value())) return false;
    if (a == "--out")
      o.out = v;
    else if (a == "--assets")
      o.assets = v;
    else if (a == "--save")
      o.save = v;
    else if (a == "--minutes")
      o.minutes = std::atof(v);
    else if (a == "--tap-rate")
      o.tap_rate = std::atof(v);
    else if (a == "--ad-seconds")
      o.ad_seconds = std::atof(v);
    else if (a == "--seed")
      o.seed = std::strtoull(v, nullptr, 10);
    else if (a == "--strategy" && (std::string(v) == "cheapest" || std::string(v) == "bread-first"))
      o.rule = std::string(v) == "cheapest" ? Rule::kCheapest : Rule::kBreadFirst;
    else
      return false;
  }
  return !o.out.empty() && o.minutes > 0 && o.tap_rate > 0 && o.tap_rate <= 30 && o.ad_seconds >= 0 &&
         o.ad_seconds <= 600;
}

// The strategy as one line of JSON, for the report's heading.
std::string strategy_json(const Options& o) {
  std::ostringstream j;
  auto flag = [](bool b) { return b ? "true" : "false"; };
  j << "{\"seed\": " << o.seed << ", \"rule\": \"" << rule_name(o.rule) << "\", \"cards\": " << flag(o.cards)
    << ", \"fishing\": " << flag(o.fishing) << ", \"contest\": " << flag(o.contest)
    << ", \"strengthening\": " << flag(o.strengthening) << ", \"tap_rate\": " << exact_text(o.tap_rate)
    << ", \"ad_seconds\": " << exact_text(o.ad_seconds) << ", \"minutes\": " << exact_text(o.minutes)
    << ", \"save\": " << (o.save.empty() ? "false" : "true") << "}\n";
  return j.str();
}

// FILE.csv -> FILE.events.csv, FILE.json
std::string beside(const std::string& out, const std::string& suffix) {
  const auto dot = out.rfind(".csv");
  return (dot != std::string::npos && dot + 4 == out.size() ? out.substr(0, dot) : out) + suffix;
}

// Money by source, summed over the frames of one game minute. Each frame's change of money is
// split by what happened in it: the auto-click breads made and the interest paid are worked out
// from the controller's own counters, a press of ours on the field earns one bread (more with the
// dice), and what is left goes to the bankbook or the delivery collected in that frame. What is
// left below the reals' rounding is nobody's.
struct Ledger {
  double tap = 0, autoclick = 0, chain = 0, interest = 0, delivery = 0, like = 0, other = 0;
  double spent = 0;  // purchases: what a frame lost beyond its income
  // Where the minute went, in frames: a menu up, fishing, the contest, an interstitial.
  long long menu = 0, fishing = 0, contest = 0, ad = 0;
  long long presses = 0, earning_taps = 0;  // our presses; those on the field that earned
  long long books = 0, book_wait = 0;       // bankbooks pressed; frames waited for them to settle
  long long ads = 0;                        // interstitials shown
};

// The purchases' names in FILE.events.csv: the four upgrade lines, then the five cards.
constexpr const char* kItemNames[] = {"bread", "promotion", "autoclick", "chain",  "blessing",
                                      "dice",  "growth",    "delivery",  "rainbow"};
constexpr int kCardItem = 4;

class Run;

// The special shop's moves: buying cards, fishing and the contest, through the shop's pages.
struct ShopMoves {
  Global& global;  // the run's record
  // The cheapest card affordable with `money`, or -1.
  int cheapest_card(double money) const;
  double card_price(int card) const;
  bool buy_card(Run& run, int card);
  // Casts all bait; false when there is none (or no fishing yet).
  bool fish(Run& run);
  // Plays the contest once a game hour; false when it is not time.
  bool contest(Run& run);
  double last_contest_minute = -60;
};

class Run {
 public:
  explicit Run(const Options& o) : o_(o), host_(game_definition(), {o.assets, "", o.seed, &unsynced_file_ops()}) {
    host_.global_fields = describe_global;
    // An interstitial is always ready, so that each one the game would show is seen (and sat through).
    host_.ads().ready = true;
    if (!o.save.empty()) copy_save(o.save);
    host_.start();
    csv_.open(o.out);
    csv_ << "minute,m,bread,breadmp,breadalba,breadch,s_0,s_1,s_2,s_3,s_4,skin,ck,bait,pish,bestpish,besttouch,"
            "income_tap,income_auto,income_chain,income_interest,income_delivery,income_like,income_other,spent,"
            "frames_menu,frames_fishing,frames_contest,frames_ad,presses,earning_taps,books,book_wait,ads,fps\n";
    events_.open(beside(o.out, ".events.csv"));
    events_ << "frame,item,level_before,level_after,price,money_before\n";
    std::ofstream(beside(o.out, ".json")) << strategy_json(o);
    started_ = std::chrono::steady_clock::now();
  }

  int play() {
    if (!csv_ || !events_) {
      std::cerr << "bungeo_economy: cannot write " << o_.out << " or its events file\n";
      return 1;
    }
    while (!done()) {
      answer_dialogs();
      if (w().room() != "play") {
        frames(1);
        continue;
      }
      if (collect_bankbook()) continue;
      if (buy_by_rule()) continue;
      if (o_.fishing && shop_.fish(*this)) continue;
      if (o_.contest && shop_.contest(*this)) continue;
      tap_second();
    }
    if (w().frame_number() % 3600 != 0) row();  // where the run ended
    csv_.flush();
    events_.flush();
    if (!o_.quiet) std::fprintf(stderr, "\n");
    return 0;
  }

  // What the shop moves need of a run.
  World& w() { return host_.world(); }
  headless::Host& host() { return host_; }
  const Options& options() const { return o_; }
  double minutes() { return static_cast<double>(w().frame_number()) / 3600.0; }
  bool done() { return global.bread >= 55 || minutes() >= o_.minutes || host_.ended(); }

  // Runs n frames, one at a time, keeping the ledger and writing a row every game minute.
  void frames(long long n) {
    for (long long i = 0; i < n && !done(); ++i) one_frame();
  }
  void tap(double x, double y) {
    press(x, y);
    frames(1);
    release();
    frames(1);
  }
  void press(double x, double y) {
    host_.press(x, y);
    pressed_ = true;
  }
  void release() { host_.release(); }
  // Taps at `rate` a second for `seconds`, on the field where no control lies.
  // Taps are spread evenly: the k-th comes in frame round(k * 60 / rate), so 8 a second is 8.
  void tap_for(double seconds, double rate) {
    const auto total = static_cast<long long>(seconds * 60);
    long long f = 0;
    for (long long k = 1; f < total && !done(); ++k) {
      const long long next = std::min(total, std::max(f + 2, std::llround(static_cast<double>(k) * 60 / rate)));
      press(kFieldX, kFieldY);
      frames(1);
      release();
      frames(next - f - 1);
      f = next;
    }
  }
  // Waits up to `limit` frames for `ready`; false when it never came.
  bool wait_for(const std::function<bool()>& ready, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      if (ready()) return true;
      frames(1);
    }
    return ready();
  }
  // Back to the field with no menu up.
  void close_menus() {
    for (int i = 0; i < 10 && global.click > 0.5 && !done(); ++i) {
      host_.key_back();
      frames(30);
    }
  }

  // A purchase is made when a move's frames spent its price (a failed strengthening is paid too).
  // Returns whether it was, and writes it to the events.
  struct Attempt {
    int item;
    double level;
    double price;
    double money;
    double spent;
  };
  Attempt begin_purchase(int item, double level, double price) { return {item, level, price, global.m, spent_total_}; }
  bool end_purchase(const Attempt& a, double level_now) {
    if (spent_total_ - a.spent < a.price * (1 - 1e-9)) return false;
    events_ << last_spend_frame_ << ',' << kItemNames[a.item] << ',' << exact_text(a.level) << ','
            << exact_text(level_now) << ',' << exact_text(a.price) << ',' << exact_text(a.money) << '\n';
    return true;
  }

  static constexpr double kFieldX = 240, kFieldY = 420;

 private:
  void copy_save(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    write_file_atomic(host_.storage().dir() + "/bread.ini", text.str());
  }

  // Breads' income for a press in the coming frame: the giant breads whose time runs out in this
  // frame's alarms are gone before the presses are handled.
  double press_income() {
    int giants = 0;
    w().each(kind::o_bread_s0, [&](Entity& e) {
      if (!real_eq(e.alarm[0], 1)) ++giants;
    });
    return at_level(arraybreadm, global.bread) * (global.breadmp * 0.05 + 1) * (giants + 1);
  }

  void one_frame() {
    const o_sys* sys = w().first<o_sys>();
    const o_player* baker = w().first<o_player>();
    const double m0 = global.m;
    const double alba0 = sys ? sys->alba : 0;
    const double s2e0 = sys ? sys->s2_e : 0;
    const bool awake = baker && baker->zz < 0.5;
    const double income = sys ? press_income() : 0;
    const double delivery = delivery_payout(global);
    const int dice0 = w().count(kind::o_dice);
    // The bankbook pays at the press that sets its click, then slides out for 7 more frames.
    const o_breadshop* book0 = w().first<o_breadshop>();
    const bool book_waiting = book0 && book0->click < 0.5;
    const int boxes0 = w().count(kind::o_takbae);
    const bool field_press = pressed_ && global.click < 0.5 && w().room() == "play";
    // The like prompt's reward comes with the answer, in the frame after it was given.
    const bool liked = like_answered_ && w().count(kind::o_face) > 0;
    like_answered_ = false;
    if (w().count(kind::o_daehye) > 0)
      ++ledger_.contest;
    else if (w().count(kind::o_fish) > 0)
      ++ledger_.fishing;
    else if (in_ad_)
      ++ledger_.ad;
    else if (global.click > 0.5)
      ++ledger_.menu;
    if (pressed_) ++ledger_.presses;
    host_.frames(1);
    const double gained = global.m - m0;
    double rest = gained;
    if (sys && w().first<o_sys>()) {
      // The auto-click batch comes in the step, after a press may have started a giant bread.
      const double made = std::floor(alba0 + (awake ? global.breadalba / 60 : 0));
      const double autoclick = made > 0 ? made * w().first<o_sys>()->bread_income() : 0;
      double interest = 0;
      if (s2e0 >= 59 && w().first<o_sys>()->s2_e < 1) interest = m0 * global.s_2 * 0.01;
      double tap = 0;
      if (field_press) {
        tap = income * (1 + (w().count(kind::o_dice) > dice0 ? global.s_1 * 0.1 : 0));
        ++ledger_.earning_taps;
      }
      const double like = liked ? like::kReward : 0;
      ledger_.autoclick += autoclick, ledger_.interest += interest, ledger_.tap += tap, ledger_.like += like;
      rest -= autoclick + interest + tap + like;
      const double rounding = 1e-6 * std::max(1.0, m0);
      const o_breadshop* book = w().first<o_breadshop>();
      if (std::fabs(rest) <= rounding) {
        // nobody's
      } else if (book_waiting && (!book || book->click > 0.5) && rest > 0) {
        ledger_.chain += rest;
      } else if (rest > 0 && delivery > 0 &&
                 // A box made by the 10-second tick can be collected by a press in the same frame.
                 (boxes0 > w().count(kind::o_takbae) || (pressed_ && real_eq(rest, delivery)))) {
        ledger_.delivery += rest;
      } else if (rest < 0) {
        ledger_.spent -= rest;
        spent_total_ -= rest;
        last_spend_frame_ = w().frame_number();
      } else {
        ledger_.other += rest;
      }
    }
    pressed_ = false;
    if (w().frame_number() % 3600 == 0) row();
  }

  void row() {
    const double minute = static_cast<double>(w().frame_number()) / 3600;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const double fps = secs > 0 ? static_cast<double>(w().frame_number()) / secs : 0;
    auto per_second = [](double v) { return exact_text(v / 60); };
    const Ledger& l = ledger_;
    csv_ << exact_text(minute) << ',' << exact_text(global.m) << ',' << exact_text(global.bread) << ','
         << exact_text(global.breadmp) << ',' << exact_text(global.breadalba) << ',' << exact_text(global.breadch)
         << ',' << exact_text(global.s_0) << ',' << exact_text(global.s_1) << ',' << exact_text(global.s_2) << ','
         << exact_text(global.s_3) << ',' << exact_text(global.s_4) << ',' << exact_text(global.skin) << ','
         << exact_text(global.ck) << ',' << exact_text(global.bait) << ',' << exact_text(global.pish) << ','
         << exact_text(global.bestpish) << ',' << exact_text(global.besttouch) << ',' << per_second(l.tap) << ','
         << per_second(l.autoclick) << ',' << per_second(l.chain) << ',' << per_second(l.interest) << ','
         << per_second(l.delivery) << ',' << per_second(l.like) << ',' << per_second(l.other) << ','
         << per_second(l.spent) << ',' << l.menu << ',' << l.fishing << ',' << l.contest << ',' << l.ad << ','
         << l.presses << ',' << l.earning_taps << ',' << l.books << ',' << l.book_wait << ',' << l.ads << ','
         << static_cast<long long>(fps) << '\n';
    ledger_ = {};
    if (!o_.quiet && static_cast<long long>(minute) % 10 == 0) {
      const auto h = static_cast<long long>(minute) / 60, mm = static_cast<long long>(minute) % 60;
      std::fprintf(stderr, "\rgame %lld:%02lld  bread %2.0f  money %.4g  %.0f frames/s   ", h, mm, global.bread,
                   global.m, fps);
    }
  }

  // The auto-clicker's number typed in; the review declined; the like prompt accepted. An
  // interstitial is sat through without a touch.
  void answer_dialogs() {
    for (const std::string& call : host_.calls().take()) {
      if (call.rfind("dialog.text ", 0) == 0) {
        const o_sys* sys = w().first<o_sys>();
        host_.dialogs().answer(true, sys ? exact_text(sys->check_number) : "");
      } else if (call.rfind("dialog.question ", 0) == 0) {
        const bool like = call.find("리뷰") == std::string::npos;
        host_.dialogs().answer(like, "");
        like_answered_ = like;
      } else if (call.rfind("dialog.message ", 0) == 0) {
        host_.dialogs().answer(true, "");
      } else if (call == "ads.show") {
        ++ledger_.ads;
        in_ad_ = true;
        frames(std::llround(o_.ad_seconds * 60));
        in_ad_ = false;
      }
    }
  }

  // The bankbook eases in to its home and is pressed there.
  bool collect_bankbook() {
    const o_breadshop* book = w().first<o_breadshop>();
    if (!book || global.click > 0.5) return false;
    const long long from = w().frame_number();
    wait_for(
        [&] {
          const o_breadshop* b = w().first<o_breadshop>();
          return b && b->x >= b->xx - 1;
        },
        120);
    ledger_.book_wait += w().frame_number() - from;
    ++ledger_.books;
    if (const Entity* b = w().first(kind::o_breadshop)) tap(b->x, b->y);
    wait_for([&] { return w().count(kind::o_breadshop_p) > 0; }, 30);
    frames(20);
    if (const Entity* p = w().first(kind::o_breadshop_p)) tap(p->x, p->y);
    frames(30);
    close_menus();
    return true;
  }

  // By the rule: the cheapest affordable of the four upgrade lines and (with cards) the five
  // cards; or a new bread whenever it is affordable, else the cheapest.
  bool buy_by_rule() {
    if (o_.rule == Rule::kBreadFirst && !line_maxed(w(), kLineBread) &&
        real_le(line_price(global, kLineBread), global.m))
      return buy_line(kLineBread);
    int best_line = -1;
    double best = 0;
    for (int line = 0; line < kLineCount; ++line) {
      if (line_maxed(w(), line) || (line == kLinePromotion && !o_.strengthening && strengthening_now(global))) continue;
      const double price = line_price(global, line);
      if (real_le(price, global.m) && (best_line < 0 || price < best)) best_line = line, best = price;
    }
    const int card = o_.cards ? shop_.cheapest_card(global.m) : -1;
    if (card >= 0 && (best_line < 0 || shop_.card_price(card) < best)) return shop_.buy_card(*this, card);
    if (best_line < 0) return false;
    return buy_line(best_line);
  }

  bool buy_line(int line) {
    if (!open_category(0)) return fail_back();
    frames(45);
    const Entity* row = nullptr;
    // By its line, not its frame: above level 20 the promotion line shows the strengthening frame.
    w().each<o_sh_bread>([&](o_sh_bread& b) {
      if (static_cast<int>(std::lround(b.sh)) == line) row = &b;
    });
    if (!row) return fail_back();
    tap(row->x, row->y);
    if (!wait_for([&] { return w().count(kind::o_ok) > 0; }, 60)) return fail_back();
    frames(30);
    const Entity* ok = w().first(kind::o_ok);
    if (!ok) return fail_back();
    const Attempt attempt = begin_purchase(line, line_level(global, line), line_price(global, line));
    tap(ok->x, ok->y);
    frames(40);
    // The popup closes with a press on it; the sheet then goes back to the list.
    for (KindId popup : {kind::o_bread_p, kind::o_up_p})
      if (const Entity* p = w().first(popup)) tap(p->x, p->y);
    frames(30);
    close_menus();
    return end_purchase(attempt, line_level(global, line));
  }

 public:
  // Opens the menu and chooses one of its four categories (0 store, 1 special shop, ...).
  bool open_category(int category) {
    close_menus();
    const Entity* menu = w().first(kind::o_menu);
    if (!menu) return false;
    tap(menu->x, menu->y);
    if (!wait_for([&] { return w().count(kind::o_mn_bread) == 4; }, 60)) return false;
    frames(30);
    const Entity* chosen = nullptr;
    w().each(kind::o_mn_bread, [&](Entity& e) {
      if (static_cast<int>(std::lround(e.image_index)) == category) chosen = &e;
    });
    if (!chosen) return false;
    tap(chosen->x, chosen->y);
    return true;
  }
  bool fail_back() {
    close_menus();
    tap_second();
    return false;
  }
  void tap_second() { tap_for(1, o_.tap_rate); }

 private:
  Options o_;
  // A whole game writes bread.ini once a second: its saves are not forced to the disk.
  headless::Host host_;

 public:
  Global& global = global_of(host_.world());

 private:
  ShopMoves shop_{global};
  std::ofstream csv_, events_;
  Ledger ledger_;
  double spent_total_ = 0;  // every purchase so far
  long long last_spend_frame_ = 0;
  bool pressed_ = false;
  bool in_ad_ = false;
  bool like_answered_ = false;
  std::chrono::steady_clock::time_point started_;
};

int ShopMoves::cheapest_card(double money) const {
  int best = -1;
  for (int card = 0; card < kShopPages; ++card) {
    const double price = card_price(card);
    if (real_eq(price, ceiling()) || !real_le(price, money)) continue;
    if (best < 0 || price < card_price(best)) best = card;
  }
  return best;
}

double ShopMoves::card_price(int card) const { return ::bungeo::card_price(global, card); }

// One slow swipe to the left turns one page of a carousel (a settled 200 turns one page, and its
// glide is too small to turn another).
void swipe_left(Run& run) {
  run.press(400, 300);
  run.frames(1);
  for (int k = 1; k <= 60; ++k) {
    run.host().move(400 - 200.0 * k / 60, 300);
    run.frames(1);
  }
  run.release();
  run.frames(40);
}

// Opens the special shop and turns the hub to `page` (0 cards, 1 skin box, 2 fishing, 3 contest);
// false when the hub did not come or did not turn there.
bool open_hub_page(Run& run, int page) {
  World& w = run.w();
  if (!run.open_category(1)) return false;
  if (!run.wait_for([&] { return w.count(kind::o_shop) > 0; }, 60)) return false;
  run.frames(40);
  for (int i = 0; i < page; ++i) swipe_left(run);
  return w.count(kind::o_shop) > 0;
}

// The hub's first page enters the cards; a swipe a card; then the buy button.
bool ShopMoves::buy_card(Run& run, int card) {
  const double level = card_level(global, card);
  World& w = run.w();
  if (!open_hub_page(run, 0)) return run.fail_back();
  run.tap(kButtonX, kButtonY);
  if (!run.wait_for([&] { return w.count(kind::o_shop_o) > 0; }, 10)) return run.fail_back();
  run.frames(30);
  for (int i = 0; i < card; ++i) swipe_left(run);
  const o_shop_o* cards = w.first<o_shop_o>();
  if (!cards || cards->page() != card) return run.fail_back();
  const Run::Attempt attempt = run.begin_purchase(kCardItem + card, level, card_price(card));
  run.tap(kButtonX, kButtonY);
  run.frames(2);
  run.close_menus();
  return run.end_purchase(attempt, card_level(global, card));
}

// All bait at once, once ten pieces have gathered (one visit a hundred seconds): a cast, then the
// catch's 80 frames out and back before the next.
bool ShopMoves::fish(Run& run) {
  if (global.bait < 10) return false;
  World& w = run.w();
  if (!open_hub_page(run, 2)) return run.fail_back();
  run.tap(kButtonX, kButtonY);
  if (!run.wait_for([&] { return w.count(kind::o_fish) > 0; }, 30)) return run.fail_back();
  run.frames(40);
  for (int i = 0; i < 200 && global.bait >= 1 && w.count(kind::o_fish) > 0 && !run.done(); ++i) {
    const Entity* pond = w.first(kind::o_fish);
    run.tap(pond->x, pond->y);
    run.frames(90);
  }
  run.tap(240, 800);  // off the panel: the menu closes with it
  run.frames(30);
  run.close_menus();
  return true;
}

// Once a game hour: the contest from its page, tapped through at 8 a second until it closes.
bool ShopMoves::contest(Run& run) {
  if (run.minutes() - last_contest_minute < 60) return false;
  last_contest_minute = run.minutes();
  World& w = run.w();
  if (!open_hub_page(run, 3)) return run.fail_back();
  run.tap(kButtonX, kButtonY);
  if (!run.wait_for([&] { return w.count(kind::o_daehye) > 0; }, 30)) return run.fail_back();
  while (w.count(kind::o_daehye) > 0 && !run.done()) run.tap_for(1, 8);
  run.close_menus();
  return true;
}

}  // namespace
}  // namespace bungeo::economy

int main(int argc, char** argv) {
  bungeo::economy::Options o;
  if (!bungeo::economy::parse(argc, argv, o)) {
    std::cerr << bungeo::economy::kUsage;
    return 2;
  }
  bungeo::economy::Run run(o);
  return run.play();
}
