// Crash points: every save writer cut short at any one of its file operations, by a failure or by
// a power cut, from main files with and without money beside a backup that is missing, damaged,
// older or newer. After every cut each file is whole, as before the save or as the complete save
// wrote it, and a start reads what some pairing of those whole files gives, never a flagged game.
// A save that completes holds, in its files, what its writer is there to keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/game_state.h"
#include "core/save.h"
#include "core/state_dump.h"
#include "game/definition.h"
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
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, kDir, 1, &fs});
  host.global_fields = describe_global;
  host.start();
  host.frames(61);
  const Global& read = global_of(host.world());
  Reads r;
  for (const SavedField& f : kSavedFields) r.values.push_back(read.*(f.member));
  r.cheat = read.cheat;
  return r;
}

std::string main_path() { return std::string(kDir) + "/" + kMainFile; }
std::string backup_path() { return std::string(kDir) + "/" + kBackupFile; }

// A game's progress; `later` moves every level on.
void set_progress(Global& global, double m, int later) {
  global.reset();
  global.m = m, global.bread = 10 + later, global.breadmp = 4 + later, global.breadalba = 2 + later;
  global.breadch = 1 + later, global.s_0 = 1 + later, global.s_1 = 2 + later, global.s_2 = 1 + later;
  global.s_3 = 3 + later, global.s_4 = 1 + later, global.skin = 4 + later, global.back_h = 1;
  global.time = 20.5 + later * 1.25, global.ck = 100 + later * 7, global.sound = -1;
  global.pish = 9, global.bestpish = 3, global.besttouch = 40;
}
// The progress at the next save: more money, play time and touches, and every value that no
// integrity key covers moved on; a writer's occasion then moves its own levels.
void set_new_progress(Global& global, double main_m) {
  set_progress(global, main_m + 77.25, 0);
  global.time += 1.25, global.ck += 7, global.sound = 1, global.url = 1, global.pish += 4, global.bestpish += 1;
  global.besttouch += 9, global.back_h += 1;
}
constexpr double kNewSkinh = 5;

// The files of a game in progress: a full quit save, the music switch, the review asked and the
// worn skin on the main file; a backup older than it, newer than it, damaged or missing.
enum class Backup { kOlder, kNewer, kDamaged, kMissing };
SimFiles files_with(double main_m, Backup backup) {
  SimFiles fs;
  Storage s(kDir);
  s.set_file_ops(&fs);
  Global global;
  set_progress(global, main_m, 0);
  save_quit(s, global);
  save_sound(s, global);
  save_skinh(s, 2);
  if (backup == Backup::kOlder || backup == Backup::kNewer) {
    set_progress(global, 250, backup == Backup::kOlder ? -1 : 0);
    if (backup == Backup::kNewer) global.time += 0.25, global.ck += 3;
    s.open(kBackupFile);
    for (const char* k : {"m", "bread", "mp", "alba", "ch", "time", "ck", "s0", "s1", "s2", "s3", "s4", "skin"})
      s.write_real(kSaveSection, k, global.*(find_saved_field(k)->member));
    s.write_real(kSaveSection, "key", s_key(global));
    s.close();
  } else if (backup == Backup::kDamaged) {
    fs.put(backup_path(), "[sys]\nm=\"250\"\nbread=\"9");
  }
  return fs.copy();
}

// What a complete save must leave in a file: the key and the value it reads as.
struct Kept {
  const char* file;
  const char* key;
  double value;
};

struct Writer {
  const char* name;
  // The writers save from the record of the game whose saves are cut (a start reads into a
  // world's own).
  std::function<void(Storage&, Global&)> save;
  // What the occasion changed in the record beyond set_new_progress.
  std::function<void(Global&)> occasion;
  // What the save is there to keep, from the new progress; for the recovery, from the backup.
  std::function<std::vector<Kept>(const Global&)> keeps;
  bool only_from_backup = false;  // runs only where the start falls back to the backup
};

std::vector<Kept> keys_of(const Global& global, const char* file, std::initializer_list<const char*> keys) {
  std::vector<Kept> out;
  for (const char* k : keys) {
    if (std::string(k) == "key") {
      out.push_back({file, k, s_key(global)});
    } else {
      out.push_back({file, k, global.*(find_saved_field(k)->member)});
    }
  }
  return out;
}
std::vector<Kept> operator+(std::vector<Kept> a, const std::vector<Kept>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* const kBackupKeys[] = {"m",  "bread", "mp", "alba", "ch", "time", "ck",
                                   "s0", "s1",    "s2", "s3",   "s4", "skin"};
std::vector<Kept> backup_row(const Global& global) {
  std::vector<Kept> out;
  for (const char* k : kBackupKeys) out.push_back({kBackupFile, k, global.*(find_saved_field(k)->member)});
  out.push_back({kBackupFile, "key", s_key(global)});
  return out;
}

std::vector<Writer> writers() {
  return {
      {"per-second save", [](Storage& s, Global& global) { save_money(s, global); }, [](Global&) {},
       [](const Global& global) {
         return keys_of(global, kMainFile, {"m", "key"});
       }},
      {"leave save", [](Storage& s, Global& global) { save_on_leave(s, global, false); }, [](Global&) {},
       [](const Global& global) {
         return backup_row(global) + keys_of(global, kMainFile, {"time", "ck", "m", "key"});
       }},
      {"10-second save", [](Storage& s, Global& global) { save_backup(s, global); }, [](Global&) {},
       [](const Global& global) {
         return backup_row(global) + keys_of(global, kMainFile, {"time", "ck"});
       }},
      {"ending's keys", [](Storage& s, Global& global) { save_backup(s, global); }, [](Global&) {},
       [](const Global& global) {
         return backup_row(global) + keys_of(global, kMainFile, {"time", "ck"});
       }},
      {"quit save", [](Storage& s, Global& global) { save_quit(s, global); },
       [](Global& global) { global.bread += 1, global.breadmp += 1, global.s_0 += 1, global.skin += 1; },
       [](const Global& global) {
         return keys_of(global, kMainFile, {"m", "bread", "mp", "alba", "ch", "ck", "s0", "s1", "s2", "skin", "key"}) +
                std::vector<Kept>{{kMainFile, "time", std::floor(global.time)}, {kMainFile, "check", 1}};
       }},
      {"upgrade bought", [](Storage& s, Global& global) { save_upgrade(s, global, "bread"); },
       [](Global& global) { global.bread += 1; },
       [](const Global& global) {
         return keys_of(global, kMainFile, {"bread", "m", "key"});
       }},
      {"card bought", [](Storage& s, Global& global) { save_cards(s, global); },
       [](Global& global) { global.s_1 += 1, global.s_3 += 1, global.skin += 1; },
       [](const Global& global) {
         return keys_of(global, kMainFile, {"s0", "s1", "s2", "s3", "s4", "skin", "m", "key"});
       }},
      {"fishing", [](Storage& s, Global& global) { save_fishing(s, global); }, [](Global&) {},
       [](const Global& global) {
         return keys_of(global, kMainFile, {"pish", "bestpish", "m", "key"});
       }},
      {"contest", [](Storage& s, Global& global) { save_contest(s, global); }, [](Global&) {},
       [](const Global& global) {
         return keys_of(global, kMainFile, {"besttouch", "m", "key"});
       }},
      {"review asked", [](Storage& s, Global&) { save_url(s); }, [](Global&) {},
       [](const Global& global) { return keys_of(global, kMainFile, {"url"}); }},
      {"sound switch", [](Storage& s, Global& global) { save_sound(s, global); }, [](Global&) {},
       [](const Global& global) { return keys_of(global, kMainFile, {"sound"}); }},
      {"skin picker", [](Storage& s, Global&) { save_skinh(s, kNewSkinh); }, [](Global&) {},
       [](const Global&) {
         return std::vector<Kept>{{kMainFile, "skinh", kNewSkinh}};
       }},
      {"background picker", [](Storage& s, Global& global) { save_backh(s, global); }, [](Global&) {},
       [](const Global& global) { return keys_of(global, kMainFile, {"backh"}); }},
      // The start's recovery: the backup's row and its key go to the main file.
      {"recovery from the backup", [](Storage& s, Global& global) { load_start(s, global); }, [](Global&) {},
       [](const Global& global) {
         std::vector<Kept> out;
         for (const char* k : {"bread", "mp", "alba", "ch", "time", "ck", "s0", "s1", "s2", "skin", "m"})
           out.push_back({kMainFile, k, global.*(find_saved_field(k)->member)});
         return out;
       },
       true},
  };
}

double read_in(const SimFiles& fs, const char* file, const char* key) {
  SimFiles copy = fs.copy();
  Storage s(kDir);
  s.set_file_ops(&copy);
  s.open(file);
  const double v = s.key_exists(kSaveSection, key) ? s.read_real(kSaveSection, key, NAN) : NAN;
  s.close();
  return v;
}

// Writes made in the caller (headless runs) and by the window's writer thread.
class SaveCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SaveCrash, EveryWriterCutAtEveryPointLeavesEachFileOldOrNew) {
  const bool background = GetParam();
  struct Before {
    const char* name;
    double main_m;
    Backup backup;
  };
  const Before befores[] = {
      {"money, older backup", 300.5, Backup::kOlder},     {"money, newer backup", 300.5, Backup::kNewer},
      {"money, damaged backup", 300.5, Backup::kDamaged}, {"money, no backup", 300.5, Backup::kMissing},
      {"spent, older backup", 0, Backup::kOlder},         {"spent, newer backup", 0, Backup::kNewer},
      {"spent, damaged backup", 0, Backup::kDamaged},     {"spent, no backup", 0, Backup::kMissing},
  };
  int cut_points = 0;
  Global global;  // the record of the game whose saves are cut
  for (const Before& before : befores) {
    const SimFiles old_files = files_with(before.main_m, before.backup);
    const Reads old_reads = start_reads(old_files);
    ASSERT_EQ(old_reads.cheat, 0) << before.name;
    const bool falls_back = before.main_m == 0 && (before.backup == Backup::kOlder || before.backup == Backup::kNewer);
    for (const Writer& w : writers()) {
      if (w.only_from_backup && !falls_back) continue;
      const std::string label = std::string(before.name) + ", " + w.name;
      const auto run = [&](SimFiles& fs) {
        Storage s(kDir);
        s.set_file_ops(&fs);
        if (background) s.write_in_background();
        set_new_progress(global, before.main_m);
        w.occasion(global);
        w.save(s, global);
        s.flush();
      };
      SimFiles whole = old_files.copy();
      run(whole);
      const int ops = whole.count();
      // The complete save keeps what it is for (a writer that writes nothing fails here).
      const std::vector<Kept> keeps = w.keeps(global);
      ASSERT_FALSE(keeps.empty()) << label;
      int changed = 0;
      for (const Kept& k : keeps) {
        const double got = read_in(whole, k.file, k.key);
        EXPECT_EQ(got, k.value) << label << ": " << k.file << " " << k.key;
        changed += got != read_in(old_files, k.file, k.key);
      }
      EXPECT_GT(changed, 0) << label << ": the save changed nothing it keeps";
      const Reads new_reads = start_reads(whole);
      ASSERT_EQ(new_reads.cheat, 0) << label;
      // A start whose read of the backup fails has nothing to recover: it writes the quit flag
      // alone, which is the third whole main file a recovery may leave.
      std::optional<std::string> unrecovered;
      if (w.only_from_backup) {
        SimFiles alone = old_files.copy();
        alone.put(backup_path(), "");
        run(alone);
        unrecovered = alone.get(main_path());
      }
      // What a start may read after a cut: each file as it was or as the save left it, in any of
      // the four pairings (a failed write of one file does not stop the other's).
      std::vector<Reads> pairings;
      for (const SimFiles* m : {&old_files, static_cast<const SimFiles*>(&whole)})
        for (const SimFiles* b : {&old_files, static_cast<const SimFiles*>(&whole)}) {
          SimFiles pair;
          if (auto t = m->get(main_path())) pair.put(main_path(), *t);
          if (auto t = b->get(backup_path())) pair.put(backup_path(), *t);
          pairings.push_back(start_reads(pair));
          EXPECT_EQ(pairings.back().cheat, 0) << label << ": a pairing of old and new files is flagged";
        }
      for (auto fault : {SimFiles::Fault::kFail, SimFiles::Fault::kPowerCut}) {
        for (int k = fault == SimFiles::Fault::kFail ? 1 : 0; k <= ops; ++k) {
          SimFiles fs = old_files.copy();
          fs.arm(fault, k);
          run(fs);
          if (fault == SimFiles::Fault::kPowerCut) fs.power_back();
          const std::string where =
              label + (fault == SimFiles::Fault::kFail ? ", failing operation " : ", power cut after operation ") +
              std::to_string(k) + " of " + std::to_string(ops);
          // Each file whole: as it was, or as the complete save left it.
          for (const std::string& path : {main_path(), backup_path()}) {
            const auto now = fs.get(path);
            EXPECT_TRUE(now == old_files.get(path) || now == whole.get(path) ||
                        (path == main_path() && now == unrecovered))
                << where << ": " << path << " torn\n"
                << now.value_or("(none)") << "\nold\n"
                << old_files.get(path).value_or("(none)") << "\nnew\n"
                << whole.get(path).value_or("(none)");
          }
          const Reads got = start_reads(fs);
          EXPECT_TRUE(std::find(pairings.begin(), pairings.end(), got) != pairings.end())
              << where << "\n got " << describe(got) << "\n old " << describe(old_reads) << "\n new "
              << describe(new_reads);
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

INSTANTIATE_TEST_SUITE_P(Writes, SaveCrash, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "InTheBackground" : "InTheCaller";
                         });

}  // namespace
}  // namespace bungeo::test
