#include "core/save.h"

#include <cmath>
#include <string>

#include "build_settings.h"
#include "engine/reals.h"

namespace bungeo {

namespace {

// The highest value each level can reach in play; the tables are indexed with these.
struct LevelBound {
  std::string_view key;
  double max;
};
constexpr LevelBound kLevelBounds[] = {
    {"bread", 55}, {"mp", 31}, {"alba", 10}, {"ch", 11},   {"s0", 8},    {"s1", 10},
    {"s2", 3},     {"s3", 8},  {"s4", 3},    {"skin", 12}, {"backh", 4},
};
constexpr double kSkinFrames = 13;

bool is_level_in(double v, double max) { return v >= 0 && v <= max && v == std::floor(v); }

bool is_number(const Storage& s, const std::string& key) {
  double v = 0;
  return parse_real(s.read_string(kSaveSection, key, ""), v);
}

// Counts grow by 1 at a time and play time by a sixtieth of a minute: a double counts either
// exactly up to 2^53, past which no game gets. The best single catch is bounded by the cast's chain.
constexpr double kMostCounted = 9007199254740992.0;
constexpr double kMostCaught = 901;
struct CountBound {
  std::string_view key;
  double max;
  bool whole;
};
constexpr CountBound kCountBounds[] = {
    {"time", kMostCounted, false},   {"ck", kMostCounted, true},        {"pish", kMostCounted, true},
    {"bestpish", kMostCaught, true}, {"besttouch", kMostCounted, true},
};

// What a flagged game writes as its key: it never passes the integrity test.
constexpr double kFailedKey = -1;

double read_key(const Storage& s, std::string_view key) {
  const std::string k(key);
  if (k == "key") {
    // A key that is there but no number is no key the game wrote: it fails the test, as an
    // edited one does, instead of passing as a save without a key.
    if (s.key_exists(kSaveSection, k) && !is_number(s, k)) return kFailedKey;
    return s.read_real(kSaveSection, k, settings::kKeyNone);
  }
  const SavedField* f = find_saved_field(key);
  const double fallback = f ? f->default_value() : 0;
  const double v = s.read_real(kSaveSection, k, fallback);
  for (const LevelBound& b : kLevelBounds)
    if (b.key == key) return is_level_in(v, b.max) ? v : fallback;
  for (const CountBound& b : kCountBounds)
    if (b.key == key) return v >= 0 && v <= b.max && (!b.whole || v == std::floor(v)) ? v : fallback;
  // The music switch is 1 or -1; anything else is no position of the switch.
  if (key == "sound") return real_eq(v, 1) || real_eq(v, -1) ? v : fallback;
  // Money is never below 0 in play; -1 in particular would keep the loading screen waiting for
  // the save for ever.
  if (key == "m") return v >= 0 ? v : fallback;
  return v;
}

// Reads the keys in order into the record; "key" goes to the value returned.
template <size_t N>
double read_row(const Storage& s, Global& global, const std::string_view (&keys)[N]) {
  double key = settings::kKeyNone;
  for (std::string_view k : keys) {
    if (k == "key") {
      key = read_key(s, k);
    } else if (const SavedField* f = find_saved_field(k)) {
      global.*(f->member) = read_key(s, k);
    }
  }
  return key;
}

// How a row writes play time: as it stands, or in whole minutes (rounded down).
enum class Minutes { kAsIs, kWhole };

// Writes the keys in order from the record; "key" is computed right before it is written, and
// "check", the quit flag, is written as 1.
template <size_t N>
void write_row(Storage& s, const Global& global, const std::string_view (&keys)[N], Minutes minutes = Minutes::kAsIs) {
  for (std::string_view k : keys) {
    if (k == "key") {
      s.write_real(kSaveSection, "key", s_key(global));
    } else if (k == "check") {
      s.write_real(kSaveSection, "check", 1);
    } else if (const SavedField* f = find_saved_field(k)) {
      const double v = global.*(f->member);
      s.write_real(kSaveSection, std::string(k), k == "time" && minutes == Minutes::kWhole ? std::floor(v) : v);
    }
  }
}

constexpr std::string_view kMoneyRow[] = {"m", "key"};
constexpr std::string_view kBackupRow[] = {"m",  "bread", "mp", "alba", "ch", "time", "ck",
                                           "s0", "s1",    "s2", "s3",   "s4", "skin", "key"};
constexpr std::string_view kTimeRow[] = {"time", "ck"};
constexpr std::string_view kCardsRow[] = {"s0", "s1", "s2", "s3", "s4", "skin", "m", "key"};
constexpr std::string_view kFishingRow[] = {"pish", "bestpish", "m", "key"};
constexpr std::string_view kContestRow[] = {"besttouch", "m", "key"};
constexpr std::string_view kQuitRow[] = {"m",  "bread", "mp", "alba", "ch",    "time", "ck",
                                         "s0", "s1",    "s2", "skin", "check", "key"};
constexpr std::string_view kMainReadRow[] = {"bread", "mp",   "alba",     "ch",    "sound", "time", "ck",
                                             "url",   "s0",   "s1",       "s2",    "s3",    "s4",   "besttouch",
                                             "skin",  "pish", "bestpish", "backh", "m",     "key"};
constexpr std::string_view kBackupReadRow[] = {"bread", "mp", "alba", "ch",   "time", "ck", "sound",
                                               "s0",    "s1", "s2",   "skin", "m",    "key"};
constexpr std::string_view kLeaveMainRow[] = {"time", "ck", "m", "key"};
// The values the integrity key covers, which must come from one file together with its key.
constexpr std::string_view kCoveredRow[] = {"m", "bread", "mp", "alba", "ch", "s0", "s1", "s2"};
// What the backup holds beyond them; from a damaged main file's backup each is taken on its own.
constexpr std::string_view kBackupOthersRow[] = {"s3", "s4", "skin", "time", "ck"};

// A file is damaged when it has bytes but no "sys" section, holds a NUL byte, or a key the game
// reads from it holds something that is no number. (A missing or empty file is a fresh one.)
template <size_t N>
bool is_damaged(const Storage& s, const std::string_view (&keys)[N]) {
  if (s.open_bytes() == 0) return false;
  if (s.holds_nul() || !s.has_section(kSaveSection)) return true;
  for (std::string_view k : keys) {
    const std::string name(k);
    if (s.key_exists(kSaveSection, name) && !is_number(s, name)) return true;
  }
  return false;
}
constexpr std::string_view kMainKnownKeys[] = {"bread",    "mp",    "alba", "ch",  "sound", "time",      "ck",   "url",
                                               "s0",       "s1",    "s2",   "s3",  "s4",    "besttouch", "skin", "pish",
                                               "bestpish", "backh", "m",    "key", "skinh", "check"};
constexpr std::string_view kBackupKnownKeys[] = {"m",  "bread", "mp", "alba", "ch",   "time", "ck",   "s0",
                                                 "s1", "s2",    "s3", "s4",   "skin", "key",  "sound"};

// The worn skin of the open main file, 0 when missing or no frame of the baker.
double read_skinh_open(const Storage& s) {
  const double v = s.read_real(kSaveSection, "skinh", 0);
  return is_level_in(v, kSkinFrames - 1) ? v : 0;
}

void set_field(Global& global, std::string_view key, double v) {
  if (const SavedField* f = find_saved_field(key)) global.*(f->member) = v;
}
double field(const Global& global, std::string_view key) {
  const SavedField* f = find_saved_field(key);
  return f ? global.*(f->member) : 0;
}

}  // namespace

double key_formula(const Global& g) {
  return (g.m + g.bread + g.breadmp + g.breadalba + g.breadch + g.s_0 + g.s_1 + g.s_2 + settings::kKeyA) *
         settings::kKeyB;
}

double s_key(const Global& global) { return real_eq(global.cheat, 1) ? -1 : key_formula(global); }

bool key_passes(double key_read, const Global& g) {
  return real_eq(key_read, settings::kKeyNone) || real_eq(key_read, key_formula(g));
}

void save_money(Storage& s, const Global& global) {
  s.open(kMainFile);
  write_row(s, global, kMoneyRow);
  s.close();
}

void save_url(Storage& s) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "url", 1);
  s.close();
}

void save_backup(Storage& s, const Global& global) {
  s.open(kBackupFile);
  write_row(s, global, kBackupRow);
  s.close();
  s.open(kMainFile);
  write_row(s, global, kTimeRow);
  s.close();
}

void save_upgrade(Storage& s, const Global& global, std::string_view line_key) {
  s.open(kMainFile);
  if (const SavedField* f = find_saved_field(line_key))
    s.write_real(kSaveSection, std::string(line_key), global.*(f->member));
  write_row(s, global, kMoneyRow);
  s.close();
}

void save_cards(Storage& s, const Global& global) {
  s.open(kMainFile);
  write_row(s, global, kCardsRow);
  s.close();
}

void save_sound(Storage& s, const Global& global) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "sound", global.sound);
  s.close();
}

void save_skinh(Storage& s, double frame) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "skinh", frame);
  s.close();
}

void save_backh(Storage& s, const Global& global) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "backh", global.back_h);
  s.close();
}

void save_fishing(Storage& s, const Global& global) {
  s.open(kMainFile);
  write_row(s, global, kFishingRow);
  s.close();
}

void save_contest(Storage& s, const Global& global) {
  s.open(kMainFile);
  write_row(s, global, kContestRow);
  s.close();
}

void save_quit(Storage& s, const Global& global) {
  s.open(kMainFile);
  write_row(s, global, kQuitRow, Minutes::kWhole);
  s.close();
}

void save_on_leave(Storage& s, const Global& global, bool exit_dialog_open) {
  // A confirmed quit wrote whole minutes of play time and is about to end the game; writing the
  // fraction over it would undo that. Its dialog may also have been closed again (the flag stays
  // 1 until the next start), and then the game plays on and saves as usual.
  const bool quit_pending = exit_dialog_open && real_eq(read_check(s), 1);
  s.open(kBackupFile);
  write_row(s, global, kBackupRow);
  s.close();
  if (quit_pending) return;
  // What the 10-second tick and the per-second tick give the main file, in one replacement: a
  // cut can never leave the new play time beside the old money.
  s.open(kMainFile);
  write_row(s, global, kLeaveMainRow);
  s.close();
}

double load_main(Storage& s, Global& global) {
  s.open(kMainFile);
  const double key = read_row(s, global, kMainReadRow);
  s.write_real(kSaveSection, "check", 0);
  s.close();
  return key;
}

double load_backup(Storage& s, Global& global) {
  const double sound = global.sound;
  s.open(kBackupFile);
  const double key = read_row(s, global, kBackupReadRow);
  s.close();
  global.sound = sound;
  return key;
}

double load_start(Storage& s, Global& global) {
  s.open(kMainFile);
  const bool main_damaged = is_damaged(s, kMainKnownKeys);
  double key = read_row(s, global, kMainReadRow);
  const double skinh = read_skinh_open(s);
  s.close();
  bool recovered = false;
  if (main_damaged || real_eq(global.m, 0)) {
    s.open(kBackupFile);
    // Only a backup that parses and holds money and a key has anything to give; any other would
    // put zeros over the main file's levels.
    if (!is_damaged(s, kBackupKnownKeys) && s.key_exists(kSaveSection, "m") && s.key_exists(kSaveSection, "key")) {
      recovered = true;
      if (main_damaged) {
        // Nothing of a damaged main file is mixed with the backup's covered values and key; the
        // keys no backup holds start afresh.
        for (std::string_view k : kMainReadRow)
          if (k != "sound" && k != "key") set_field(global, k, find_saved_field(k)->default_value());
        for (std::string_view k : kCoveredRow) set_field(global, k, read_key(s, k));
      }
      // The zero-money fallback: each key of the backup's row over the main file's value, a key
      // the backup lacks keeping it; after a damaged main file, the backup's other keys the same way.
      for (std::string_view k : kBackupReadRow)
        if (k != "sound" && k != "key" && s.key_exists(kSaveSection, std::string(k)))
          set_field(global, k, read_key(s, k));
      if (main_damaged)
        for (std::string_view k : kBackupOthersRow)
          if (s.key_exists(kSaveSection, std::string(k))) set_field(global, k, read_key(s, k));
      key = read_key(s, "key");
    }
    s.close();
  }
  // The start's one write of the main file: the quit flag, and what came from the backup, so that
  // the next start finds the two files and the key agreeing. A damaged main file is written anew
  // from what the game now holds, so that the damage does not outlive this start.
  s.open(kMainFile);
  if (main_damaged) s.clear();
  s.write_real(kSaveSection, "check", 0);
  if (main_damaged) {
    for (std::string_view k : kMainReadRow)
      if (k != "key") s.write_real(kSaveSection, std::string(k), field(global, k));
    if (!recovered && skinh != 0) s.write_real(kSaveSection, "skinh", skinh);
    if (!real_eq(key, settings::kKeyNone)) s.write_real(kSaveSection, "key", key);
  } else if (recovered) {
    for (std::string_view k : kBackupReadRow) {
      if (k == "sound") continue;  // the main file's own, never the backup's
      const std::string name(k);
      const double value = k == "key" ? key : field(global, k);
      const double fallback = k == "key" ? settings::kKeyNone : find_saved_field(k)->default_value();
      // A key the main file lacks already reads as its default: a fresh install stays as it was.
      if (!s.key_exists(kSaveSection, name) && value == fallback) continue;
      s.write_real(kSaveSection, name, value);
    }
  }
  s.close();
  return key;
}

double read_skinh(Storage& s) {
  s.open(kMainFile);
  const double v = is_damaged(s, kMainKnownKeys) ? 0 : read_skinh_open(s);
  s.close();
  return v;
}

double read_check(Storage& s) {
  s.open(kMainFile);
  const double v = s.read_real(kSaveSection, "check", 0);
  s.close();
  return v;
}

}  // namespace bungeo
