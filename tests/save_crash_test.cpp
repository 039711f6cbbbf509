// Crash points: a save cut short at any one of its file operations, by a failure or by a power
// cut, leaves what the next start reads either as it was before the save or as the save meant
// it, never a mix of the two or a flagged game.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/registry.h"
#include "core/save.h"
#include "core/state_dump.h"
#include "platform/headless/host.h"
#include "sim_files.h"

namespace bungeo::test {
namespace {

constexpr const char* kDir = "/save";

// What a start of the game makes of the files: every saved field and the integrity flag, after
// the integrity test at frame 60.
struct Reads {
  std::vector<double> values;
  double cheat = 0;
  bool operator==(const Reads&) const = default;
};

std::string describe(const Reads& r) {
  std::string out = "cheat " + std::to_string(r.cheat) + ":";
  for (size_t i = 0; i < r.values.size(); ++i)
    out += " " + std::string(kSavedFields[i].key) + "=" + std::to_string(r.values[i]);
  return out;
}

Reads start_reads(const SimFiles& files) {
  SimFiles fs = files.copy();
  global.reset();
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, kDir, 1, &fs});
  host.global_fields = describe_global;
  host.start();
  host.frames(61);
  Reads r;
  for (const SavedField& f : kSavedFields) r.values.push_back(global.*(f.member));
  r.cheat = global.cheat;
  return r;
}

std::string main_path() { return std::string(kDir) + "/" + kMainFile; }
std::string backup_path() { return std::string(kDir) + "/" + kBackupFile; }

void set_progress(double m, double bread, double time) {
  global.reset();
  global.m = m, global.bread = bread, global.breadmp = 4, global.breadalba = 2, global.breadch = 1;
  global.s_0 = 1, global.s_1 = 2, global.s_2 = 1, global.s_3 = 3, global.s_4 = 1, global.skin = 4;
  global.time = time, global.ck = 100 * time, global.sound = -1, global.pish = 9, global.besttouch = 40;
}

// The files of a game in progress: a full quit save on the main file, a 10-second backup.
SimFiles files_with(double main_m, double backup_m) {
  SimFiles fs;
  Storage s(kDir);
  s.set_file_ops(&fs);
  set_progress(backup_m, 10, 20.5);
  save_backup(s);
  set_progress(main_m, 11, 21.25);
  save_quit(s);
  save_sound(s);
  return fs.copy();
}

struct Writer {
  const char* name;
  std::function<void(Storage&)> save;
};

TEST(SaveCrash, EveryCutPointLeavesTheOldStateOrTheNew) {
  const Writer writers[] = {
      {"quit save", [](Storage& s) { save_quit(s); }},
      {"10-second save", [](Storage& s) { save_backup(s); }},
  };
  struct Before {
    const char* name;
    double main_m, backup_m;
  };
  // A main file with money, and one whose money was spent to 0 (the start then reads the backup).
  const Before befores[] = {{"money in the main file", 300.5, 250}, {"main file spent to 0", 0, 250}};
  int cut_points = 0;
  for (const Before& before : befores) {
    const SimFiles old_files = files_with(before.main_m, before.backup_m);
    const Reads old_reads = start_reads(old_files);
    ASSERT_EQ(old_reads.cheat, 0) << before.name;
    for (const Writer& w : writers) {
      const auto run = [&](SimFiles& fs) {
        Storage s(kDir);
        s.set_file_ops(&fs);
        set_progress(before.main_m + 77.25, 12, 23.5);
        w.save(s);
      };
      SimFiles whole = old_files.copy();
      run(whole);
      const int ops = whole.count();
      const Reads new_reads = start_reads(whole);
      ASSERT_EQ(new_reads.cheat, 0) << before.name << ", " << w.name;
      for (auto fault : {SimFiles::Fault::kFail, SimFiles::Fault::kPowerCut}) {
        for (int k = fault == SimFiles::Fault::kFail ? 1 : 0; k <= ops; ++k) {
          SimFiles fs = old_files.copy();
          fs.arm(fault, k);
          run(fs);
          if (fault == SimFiles::Fault::kPowerCut) fs.power_back();
          const std::string where =
              std::string(before.name) + ", " + w.name +
              (fault == SimFiles::Fault::kFail ? ", failing operation " : ", power cut after operation ") +
              std::to_string(k) + " of " + std::to_string(ops);
          const Reads got = start_reads(fs);
          EXPECT_TRUE(got == old_reads || got == new_reads) << where << "\n got " << describe(got) << "\n old "
                                                            << describe(old_reads) << "\n new " << describe(new_reads);
          // A failed write cleans up after itself; a power cut may leave a temporary, which the
          // next start removes (FolderLock and remove_stale_temps, tested on real folders).
          if (fault == SimFiles::Fault::kFail) {
            for (const auto& [name, inode] : fs.names())
              EXPECT_TRUE(name == main_path() || name == backup_path()) << where << ": left " << name;
          }
          ++cut_points;
        }
      }
    }
  }
  std::printf("crash points tried: %d\n", cut_points);
}

}  // namespace
}  // namespace bungeo::test
