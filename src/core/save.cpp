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

double read_key(const Storage& s, std::string_view key) {
  const std::string k(key);
  if (k == "key") return s.read_real(kSaveSection, k, settings::kKeyNone);
  const SavedField* f = find_saved_field(key);
  const double fallback = f ? f->default_value() : 0;
  const double v = s.read_real(kSaveSection, k, fallback);
  for (const LevelBound& b : kLevelBounds)
    if (b.key == key) return is_level_in(v, b.max) ? v : fallback;
  // The music switch is 1 or -1; anything else is no position of the switch.
  if (key == "sound") return real_eq(v, 1) || real_eq(v, -1) ? v : fallback;
  // Money is never below 0 in play; -1 in particular would keep the loading screen waiting for
  // the save for ever.
  if (key == "m") return v >= 0 ? v : fallback;
  return v;
}

// Reads the keys in order into the record; "key" goes to the value returned.
template <size_t N>
double read_row(const Storage& s, const std::string_view (&keys)[N]) {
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

// Writes the keys in order from the record; "key" is computed right before it is written.
template <size_t N>
void write_row(Storage& s, const std::string_view (&keys)[N]) {
  for (std::string_view k : keys) {
    if (k == "key") {
      s.write_real(kSaveSection, "key", s_key());
    } else if (const SavedField* f = find_saved_field(k)) {
      s.write_real(kSaveSection, std::string(k), global.*(f->member));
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
constexpr std::string_view kMainReadRow[] = {"bread", "mp",   "alba",     "ch",    "sound", "time", "ck",
                                             "url",   "s0",   "s1",       "s2",    "s3",    "s4",   "besttouch",
                                             "skin",  "pish", "bestpish", "backh", "m",     "key"};
constexpr std::string_view kBackupReadRow[] = {"bread", "mp", "alba", "ch",   "time", "ck", "sound",
                                               "s0",    "s1", "s2",   "skin", "m",    "key"};

}  // namespace

double key_formula(const Global& g) {
  return (g.m + g.bread + g.breadmp + g.breadalba + g.breadch + g.s_0 + g.s_1 + g.s_2 + settings::kKeyA) *
         settings::kKeyB;
}

double s_key() { return real_eq(global.cheat, 1) ? -1 : key_formula(global); }

bool key_passes(double key_read, const Global& g) {
  return real_eq(key_read, settings::kKeyNone) || real_eq(key_read, key_formula(g));
}

void save_money(Storage& s) {
  s.open(kMainFile);
  write_row(s, kMoneyRow);
  s.close();
}

void save_url(Storage& s) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "url", 1);
  s.close();
}

void save_backup(Storage& s) {
  s.open(kBackupFile);
  write_row(s, kBackupRow);
  s.close();
  s.open(kMainFile);
  write_row(s, kTimeRow);
  s.close();
}

void save_upgrade(Storage& s, std::string_view line_key) {
  s.open(kMainFile);
  if (const SavedField* f = find_saved_field(line_key))
    s.write_real(kSaveSection, std::string(line_key), global.*(f->member));
  write_row(s, kMoneyRow);
  s.close();
}

void save_cards(Storage& s) {
  s.open(kMainFile);
  write_row(s, kCardsRow);
  s.close();
}

void save_sound(Storage& s) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "sound", global.sound);
  s.close();
}

void save_skinh(Storage& s, double frame) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "skinh", frame);
  s.close();
}

void save_backh(Storage& s) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "backh", global.back_h);
  s.close();
}

void save_fishing(Storage& s) {
  s.open(kMainFile);
  write_row(s, kFishingRow);
  s.close();
}

void save_contest(Storage& s) {
  s.open(kMainFile);
  write_row(s, kContestRow);
  s.close();
}

void save_quit(Storage& s) {
  s.open(kMainFile);
  s.write_real(kSaveSection, "m", global.m);
  s.write_real(kSaveSection, "bread", global.bread);
  s.write_real(kSaveSection, "mp", global.breadmp);
  s.write_real(kSaveSection, "alba", global.breadalba);
  s.write_real(kSaveSection, "ch", global.breadch);
  s.write_real(kSaveSection, "time", std::floor(global.time));
  s.write_real(kSaveSection, "ck", global.ck);
  s.write_real(kSaveSection, "s0", global.s_0);
  s.write_real(kSaveSection, "s1", global.s_1);
  s.write_real(kSaveSection, "s2", global.s_2);
  s.write_real(kSaveSection, "skin", global.skin);
  s.write_real(kSaveSection, "check", 1);
  s.write_real(kSaveSection, "key", s_key());
  s.close();
}

void save_on_leave(Storage& s, bool exit_dialog_open) {
  // A confirmed quit wrote whole minutes of play time and is about to end the game; writing the
  // fraction over it would undo that. Its dialog may also have been closed again (the flag stays
  // 1 until the next start), and then the game plays on and saves as usual.
  const bool quit_pending = exit_dialog_open && real_eq(read_check(s), 1);
  if (quit_pending) {
    s.open(kBackupFile);
    write_row(s, kBackupRow);
    s.close();
    return;
  }
  save_backup(s);
  save_money(s);
}

double load_main(Storage& s) {
  s.open(kMainFile);
  const double key = read_row(s, kMainReadRow);
  s.write_real(kSaveSection, "check", 0);
  s.close();
  return key;
}

double load_backup(Storage& s) {
  const double sound = global.sound;
  s.open(kBackupFile);
  const double key = read_row(s, kBackupReadRow);
  s.close();
  global.sound = sound;
  return key;
}

void save_recovered(Storage& s, double key_read) {
  s.open(kMainFile);
  for (std::string_view k : kBackupReadRow) {
    if (k == "sound") continue;  // the main file's own, never the backup's
    const std::string name(k);
    const SavedField* f = find_saved_field(k);
    if (k != "key" && !f) continue;
    const double value = k == "key" ? key_read : global.*(f->member);
    const double fallback = k == "key" ? settings::kKeyNone : f->default_value();
    // A key the main file lacks already reads as its default: a fresh install stays as it was.
    if (!s.key_exists(kSaveSection, name) && value == fallback) continue;
    s.write_real(kSaveSection, name, value);
  }
  s.close();
}

double read_skinh(Storage& s) {
  s.open(kMainFile);
  const double v = s.read_real(kSaveSection, "skinh", 0);
  s.close();
  return is_level_in(v, kSkinFrames - 1) ? v : 0;
}

double read_check(Storage& s) {
  s.open(kMainFile);
  const double v = s.read_real(kSaveSection, "check", 0);
  s.close();
  return v;
}

}  // namespace bungeo
