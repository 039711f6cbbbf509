#pragma once
// Progress that travels: the two save files in one file of their own, to carry a game from the
// desktop to the browser and back. The file is JSON: a format name, a format version, the text of
// "bread.ini" and of "bread_backup.ini" as the game wrote them, and a CRC-32 over all of it, so that
// a cut or altered file is told from a good one. Nothing else of the save folder goes in (the
// leaderboard account and its token stay where they are).
//
// An import is checked whole before anything is written: the transfer file's own form, then each
// save file through the game's save reader, as the start screen would read it. A refused file
// changes nothing; an accepted one first keeps the current files beside it as
// "bread.ini.before-import" and "bread_backup.ini.before-import", then replaces both. A save
// flagged as edited is carried as it is, flag and all.
#include <cstddef>
#include <string>

namespace bungeo {

inline constexpr const char* kTransferFormat = "bungeo-save";
inline constexpr int kTransferVersion = 1;
// Two files of a few hundred bytes each, written as JSON: anything far larger is not ours.
inline constexpr size_t kTransferMaxBytes = size_t{64} * 1024;
inline constexpr const char* kBeforeImportSuffix = ".before-import";

// The transfer file for the save folder `dir` (a missing save file goes in empty); false, with the
// cause, when a file is there but cannot be read.
bool export_saves(const std::string& dir, std::string& out, std::string& error);

struct ImportResult {
  bool ok = false;
  std::string message;  // for the player, in Korean: what happened
  std::string detail;   // for stderr and the logs, in English
};

// Checks `text` as a transfer file: ok when it would import. Writes nothing.
ImportResult check_import(const std::string& text);
// Checks `text`, then keeps the current files as *.before-import and writes the imported ones
// into `dir`. Only the game holding the folder's lock may call it, between frames: the running
// game must start over from the start screen afterwards, or it would save its own state over
// what came in.
ImportResult import_saves(const std::string& dir, const std::string& text);

// A transfer file read from disk, up to one byte more than kTransferMaxBytes (so that a larger
// one is seen as such); false with the cause when it cannot be read.
bool read_transfer_file(const std::string& path, std::string& out, std::string& error);

}  // namespace bungeo
