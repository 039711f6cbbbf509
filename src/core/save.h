#pragma once
// The save files: "bread.ini", written whenever something changes, and "bread_backup.ini", written
// every 10 seconds and when the ending starts. Both hold one section, "sys", of named numbers.
// Every writer below opens its file, writes its keys in the order given, and closes it; the
// storage then replaces the file as a whole (never a torn file). Money always goes with the
// integrity key, computed by s_key() right before it is written.
#include <string_view>

#include "core/game_state.h"
#include "engine/storage.h"

namespace bungeo {

inline constexpr const char* kMainFile = "bread.ini";
inline constexpr const char* kBackupFile = "bread_backup.ini";
inline constexpr const char* kSaveSection = "sys";

// The integrity key the values of `g` call for: (m + bread + mp + alba + ch + s0 + s1 + s2 + A) x B.
// It leaves out s3, s4, the skins, play time and touches.
double key_formula(const Global& g);
// What the running game writes as its key: -1 while the save is flagged as edited
// (global.cheat = 1), otherwise key_formula(global). A kind keeps it in its own `key` field.
double s_key(const Global& global);
// The start screen's integrity test: a key read passes when it is key_none (a save without a key)
// or what the formula gives for the values just read.
bool key_passes(double key_read, const Global& g);

// Writers, one per occasion, each from the record `global` of the world that saves.
// Per-second tick of the controller: "m", "key".
void save_money(Storage& s, const Global& global);
// The review question was asked: "url" = 1.
void save_url(Storage& s);
// 10-second tick and the start of the ending: the backup ("m", "bread", "mp", "alba", "ch",
// "time", "ck", "s0".."s4", "skin", "key"), then "time" and "ck" to the main file.
void save_backup(Storage& s, const Global& global);
// An upgrade bought: the line's key ("bread", "mp", "alba" or "ch"), "m", "key".
void save_upgrade(Storage& s, const Global& global, std::string_view line_key);
// A card or skin bought in the special shop: "s0".."s4", "skin", "m", "key".
void save_cards(Storage& s, const Global& global);
// The sound switch: "sound".
void save_sound(Storage& s, const Global& global);
// The skin picker: "skinh", the frame the baker wears.
void save_skinh(Storage& s, double frame);
// The background picker: "backh".
void save_backh(Storage& s, const Global& global);
// A fishing cast with bait: "pish", "bestpish", "m", "key".
void save_fishing(Storage& s, const Global& global);
// The tapping contest ended: "besttouch", "m", "key".
void save_contest(Storage& s, const Global& global);
// Quitting confirmed in the exit dialog: "m", "bread", "mp", "alba", "ch", "time" (whole minutes,
// rounded down), "ck", "s0", "s1", "s2", "skin", "check" = 1, "key".
void save_quit(Storage& s, const Global& global);
// The game is about to stop without a quit of its own (window closed, sent to the background, a
// wrong answer to the auto-clicker check): the backup as the 10-second tick writes it, then "time",
// "ck", "m" and "key" to the main file, each file in one replacement, so that nothing since the
// last ticks is lost and a cut never leaves new play time beside old money. When a confirmed quit
// is pending ("check" = 1 while the exit dialog lives), the main file keeps what the quit wrote:
// only the backup is written.
void save_on_leave(Storage& s, const Global& global, bool exit_dialog_open);

// Readers. Every key reads as 0 when missing or unreadable, "sound" as 1 and "key" as key_none; a
// "key" that holds no number reads as -1, which fails the integrity test. Play time, touches and
// the fishing and contest counts read as 0 unless finite, not negative, whole where they count and
// within what a game can reach.
// A level outside what the game can reach (negative, fractional, past its table), a music switch
// other than 1 or -1 and a negative money cannot have come from the game and read as their
// defaults as well, so that no table is ever indexed past its end and loading always ends.
// Start screen: every progress key of the main file into `global` (the key read is returned), then
// "check" = 0, in the same open.
double load_main(Storage& s, Global& global);
// Start screen, when the main file's money is 0: the backup's keys over `global`; s3, s4, url,
// pish, bestpish, besttouch, backh and sound keep what the main file gave (the backup never holds
// the music switch, so reading it would turn the music back on). Returns the key read.
double load_backup(Storage& s, Global& global);
// The start screen's whole read, and its one write of the main file. The main file's keys go into
// `global`; then, when its money is 0 or it is damaged (bytes without a "sys" section, a NUL byte,
// a key the game reads that holds no number), a backup that parses and holds "m" and "key" is read
// over them: at money 0 each key of the backup's row it holds (the rest keep the main file's
// values); over a damaged file the eight values the key covers and the key come from the backup
// together, s3, s4, skin, time and ck from it one by one, and url, pish, bestpish, besttouch, backh
// and skinh start from their defaults. A backup with nothing to give is not read. Then the main
// file gets "check" = 0 and, after a fallback, what came from the backup and its key; a damaged
// main file is written anew from the record. Returns the key read with the values.
double load_start(Storage& s, Global& global);
// The baker's worn skin frame, 0 when missing or when the main file is damaged.
double read_skinh(Storage& s);
// The quit flag "check", 0 when missing.
double read_check(Storage& s);

}  // namespace bungeo
