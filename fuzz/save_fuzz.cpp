// The save reader and writer under libFuzzer: any bytes in the main file and the backup (two
// different files cut from one input) load without a crash, a hang or a sanitizer report; a
// second start from the files the first left reads the same; and what a load gives, written
// back and loaded again, is the same to the bit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/sim_files.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/storage.h"

namespace {

using namespace bungeo;

constexpr const char* kDir = "/save";

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "save_fuzz: %s\n", what);
    std::abort();
  }
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The INI layer: load -> write -> load -> write gives the same bytes.
  const std::string once = IniDocument::parse(text).serialise();
  const std::string twice = IniDocument::parse(once).serialise();
  require(once == twice, "the INI text changed on its second round");

  // Two files from one input, so that a main file and a backup that disagree are tried: the
  // first byte says where the input splits (past it: the main file, then the backup); an input
  // without one gives both files the same bytes.
  std::string main_text = text, backup_text = text;
  if (size >= 2) {
    const size_t cut = 1 + static_cast<size_t>(data[0]) * (size - 1) / 255;
    main_text = text.substr(1, cut - 1);
    backup_text = text.substr(cut);
  }

  // The start screen's read, as the game runs it.
  test::SimFiles fs;
  fs.put(std::string(kDir) + "/" + kMainFile, main_text);
  fs.put(std::string(kDir) + "/" + kBackupFile, backup_text);
  Storage s(kDir);
  s.set_file_ops(&fs);
  Global global;  // the record a start screen reads into
  const double key = load_start(s, global);
  const Global first = global;
  (void)read_skinh(s);
  (void)read_check(s);
  require(first.m >= 0, "a negative money was loaded");

  // The start wrote what it read: a second start from the files it left reads the same.
  {
    Storage again(kDir);
    again.set_file_ops(&fs);
    global.reset();
    const double key2 = load_start(again, global);
    require(same_bits(key, key2), "a second start read another key");
    for (const SavedField& f : kSavedFields)
      require(same_bits(first.*(f.member), global.*(f.member)), "a second start read another value");
  }

  // Everything read, written back, reads back the same to the bit.
  s.open(kMainFile);
  for (const SavedField& f : kSavedFields) s.write_real(kSaveSection, std::string(f.key), first.*(f.member));
  s.write_real(kSaveSection, "key", key);
  require(s.close(), "the write failed");
  global.reset();
  const double key_again = load_main(s, global);
  require(same_bits(key, key_again), "the key changed");
  for (const SavedField& f : kSavedFields) require(same_bits(first.*(f.member), global.*(f.member)), f.key.data());

  // A file the storage wrote (one that changed) is exactly what it reads as.
  const std::string written = *fs.get(std::string(kDir) + "/" + kMainFile);
  if (written != main_text)
    require(IniDocument::parse(written).serialise() == written, "the written file is not what it reads as");
  return 0;
}
