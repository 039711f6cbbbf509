#pragma once
// The one global record of the game: every player's progress and every cross-screen flag. Each
// world owns its own; fields keep their short names and are read and written directly.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/entity.h"
#include "engine/world.h"

namespace bungeo {

struct Global {
  // Progress, kept in the save files under the keys of kGlobalFields.
  double m = 0;          // money held, in units of 100 won; fractional values occur
  double bread = 0;      // index of the newest bread kind developed, 0 to 55
  double breadmp = 0;    // shop promotion level; from 21 on also the strengthening level
  double breadalba = 0;  // auto-click level: breads made automatically per second
  double breadch = 0;    // number of chain stores
  double s_0 = 0;        // card 0: the blessing (giant bread)
  double s_1 = 0;        // card 1: the lucky dice
  double s_2 = 0;        // card 2: growth, percent of interest per minute
  double s_3 = 0;        // card 3: the delivery service
  double s_4 = 0;        // card 4: the rainbow
  double skin = 0;       // skins bought; the highest skin frame the baker may wear
  double back_h = 0;     // chosen background, 0 to 4
  double time = 0;       // play time in minutes while not idle; fractional
  double ck = 0;         // touches: field presses that earned money
  double sound = 1;      // music switch: 1 on, -1 off, never 0
  double url = 0;        // 1 once the review prompt has been asked
  double pish = 0;       // breads caught by fishing, all time
  double bestpish = 0;   // best single fishing catch
  double besttouch = 0;  // best touch count in the tapping contest

  // Run-time fields, never saved.
  double cheat = 0;         // 1 when the save failed its integrity test at start
  double click = 0;         // 1 while the menu overlay is up; field presses then earn nothing
  double shop = 0;          // the upgrade line, 0 to 3, whose sheet is open
  double sysm = 0;          // price of the item on the open upgrade sheet or card page
  double fish = 0;          // breads thrown out and not yet carried off by customers
  double bait = 0;          // fishing bait
  double last_ad_time = 0;  // clock time of the last interstitial attempt; 0 lies long ago
  double mouse = 0;         // horizontal swipe offset of the carousels
  double next = 0;          // index on preview in the skin or background picker
  double nEngine = 1;       // motion-blur switch
  double nBlurQuality = 1;  // motion-blur coarseness: q times fewer copies

  // Every field back to its default, as on a fresh install.
  void reset() { *this = Global{}; }

  // Visits every field as f(name, value&), in declaration order; names lack the "global." prefix.
  template <class F>
  void for_each_field(F&& f);
  template <class F>
  void for_each_field(F&& f) const;
};

// The defaults, for readers that need the value a missing save key stands for.
inline constexpr Global kGlobalDefaults{};

// One row of the record: the field by its short name and, for progress, its key in the section
// "sys" of the save files (empty for the run-time fields, which are never saved). The dump, the
// savers and the readers all follow this one table.
struct GlobalField {
  std::string_view name;
  double Global::*member;
  std::string_view save_key = {};
  // What a missing key reads as: the field's default (0, and 1 for "sound").
  constexpr double default_value() const { return kGlobalDefaults.*member; }
};

// Every field of the record, progress first, in declaration order. Which file and which writer
// stores which key, and in what order, belongs to the savers; this table only ties each key to its
// field. The baker's worn skin ("skinh"), the integrity key ("key") and the quit flag ("check")
// are not fields here.
inline constexpr std::array<GlobalField, 30> kGlobalFields{{
    {"m", &Global::m, "m"},
    {"bread", &Global::bread, "bread"},
    {"breadmp", &Global::breadmp, "mp"},
    {"breadalba", &Global::breadalba, "alba"},
    {"breadch", &Global::breadch, "ch"},
    {"s_0", &Global::s_0, "s0"},
    {"s_1", &Global::s_1, "s1"},
    {"s_2", &Global::s_2, "s2"},
    {"s_3", &Global::s_3, "s3"},
    {"s_4", &Global::s_4, "s4"},
    {"skin", &Global::skin, "skin"},
    {"back_h", &Global::back_h, "backh"},
    {"time", &Global::time, "time"},
    {"ck", &Global::ck, "ck"},
    {"sound", &Global::sound, "sound"},
    {"url", &Global::url, "url"},
    {"pish", &Global::pish, "pish"},
    {"bestpish", &Global::bestpish, "bestpish"},
    {"besttouch", &Global::besttouch, "besttouch"},
    {"cheat", &Global::cheat},
    {"click", &Global::click},
    {"shop", &Global::shop},
    {"sysm", &Global::sysm},
    {"fish", &Global::fish},
    {"bait", &Global::bait},
    {"last_ad_time", &Global::last_ad_time},
    {"mouse", &Global::mouse},
    {"next", &Global::next},
    {"nEngine", &Global::nEngine},
    {"nBlurQuality", &Global::nBlurQuality},
}};
// Every member is a double: a field added to the record without its row here stops the build.
static_assert(sizeof(Global) == kGlobalFields.size() * sizeof(double));

// The progress fields: the rows of kGlobalFields that have a save key, in the same order.
struct SavedField {
  std::string_view key;  // the key in the section "sys" of the save files
  double Global::*member;
  constexpr double default_value() const { return kGlobalDefaults.*member; }
};

namespace detail {
constexpr std::size_t saved_count() {
  std::size_t n = 0;
  for (const GlobalField& f : kGlobalFields) n += f.save_key.empty() ? 0 : 1;
  return n;
}
constexpr std::array<SavedField, saved_count()> saved_fields() {
  std::array<SavedField, saved_count()> out{};
  std::size_t i = 0;
  for (const GlobalField& f : kGlobalFields)
    if (!f.save_key.empty()) out[i++] = {f.save_key, f.member};
  return out;
}
}  // namespace detail

inline constexpr std::array<SavedField, detail::saved_count()> kSavedFields = detail::saved_fields();

// The saved field with this key, or nullptr for a key that is not a field of the record.
const SavedField* find_saved_field(std::string_view key);

template <class F>
void Global::for_each_field(F&& f) {
  for (const GlobalField& field : kGlobalFields) f(field.name, this->*field.member);
}

template <class F>
void Global::for_each_field(F&& f) const {
  for (const GlobalField& field : kGlobalFields) f(field.name, this->*field.member);
}

// The record of the world an entity lives in: each world owns one (the game definition makes it),
// so that worlds run side by side, one to a thread.
inline Global& global_of(World& world) { return world.record<Global>(); }

// The base of every kind of the game: an entity that reaches its world's record by the short name
// the handlers use. The game definition's factories hand each new entity its world's record.
class GameEntity : public Entity {
 public:
  explicit GameEntity(Global& record) : global(record) {}
  Global& global;  // NOLINT(cppcoreguidelines-avoid-const-or-ref-data-members)
};

// Pays a price. A purchase is allowed when the money is within the comparison tolerance under
// the price, so the difference is never taken below 0: a negative money would show as "-1원" and
// be saved.
inline void spend_money(Global& global, double price) {
  global.m -= price;
  if (global.m < 0) global.m = 0;
}

}  // namespace bungeo
