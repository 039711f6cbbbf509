// Saves that never lose progress: the start after a backup fallback, a purchase at the
// comparison tolerance, the music switch across a backup read, files that are no regular file,
// failed saves, and two games on one folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "store_fixture.h"
#include "temp_folder.h"

namespace bungeo::test {
namespace {

class SaveFaults : public ::testing::Test {
 protected:
  void write(const std::string& f, const std::string& text) const { std::ofstream(dir_ / f) << text; }
  std::string read(const std::string& f) const {
    std::ifstream in(dir_ / f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  double value(const std::string& f, const std::string& key, double fallback = -12345) const {
    Storage s(dir());
    s.open(f);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  std::string dir() const { return dir_.string(); }
  TempFolder folder_{"bungeo-faults"};
  std::filesystem::path& dir_ = folder_.path;
};

// The repro: an empty main file and a backup with money and a level. Every start shows the level
// and no flag, and the backup keeps it.
TEST_F(SaveFaults, ABackupFallbackHoldsOverThreeStarts) {
  write(kMainFile, "");
  write(kBackupFile, "[sys]\nm=\"500\"\nbread=\"5\"\nkey=\"" + std::to_string(settings::kKeyNone) + "\"\n");
  for (int start = 1; start <= 3; ++start) {
    GameWorld g(dir());
    Global& global = g.global;
    EXPECT_EQ(global.bread, 5) << "start " << start;
    g.to_play();
    g.host.frames(700);  // the per-second ticks and a 10-second tick
    EXPECT_EQ(global.cheat, 0) << "start " << start;
    EXPECT_EQ(global.bread, 5) << "start " << start;
    EXPECT_EQ(value(kMainFile, "bread"), 5) << "start " << start;
    EXPECT_EQ(value(kBackupFile, "bread"), 5) << "start " << start;
  }
}

// Spending to exactly 0 and quitting before the next 10-second tick: the next starts show the
// backup's values, up to 10 seconds old, without a flag.
TEST_F(SaveFaults, SpentToZeroThenQuitComesBackAsTheBackup) {
  {
    Store t(dir());
    Global& global = t.global;
    global.m = 60;
    t.g.host.frames(20);  // the 10-second tick at frame 30 of the play room writes the backup
    ASSERT_EQ(value(kBackupFile, "m"), 60);
    t.open_store();
    global.m = 25;  // the first development's price
    t.open_line(0);
    t.buy();
    ASSERT_EQ(global.bread, 1);
    ASSERT_EQ(global.m, 0);
    save_quit(t.g.host.storage(), global);
  }
  for (int start = 1; start <= 2; ++start) {
    GameWorld g(dir());
    Global& global = g.global;
    g.to_play();
    EXPECT_EQ(global.m, 60) << "start " << start;
    EXPECT_EQ(global.bread, 0) << "start " << start;
    EXPECT_EQ(global.cheat, 0) << "start " << start;
    EXPECT_EQ(value(kMainFile, "m"), 60) << "start " << start;
    EXPECT_EQ(value(kMainFile, "bread"), 0) << "start " << start;
  }
}

// A purchase allowed within the tolerance under the price leaves exactly 0, on the panel and in
// the file; the restart then follows the zero-money rule with the two files agreeing.
TEST_F(SaveFaults, APurchaseAtTheToleranceLeavesZero) {
  {
    Store t(dir());
    Global& global = t.global;
    global.m = 23.999995;
    t.open_store();  // the press on the menu button earns 1
    ASSERT_TRUE(real_ge(global.m, 25)) << global.m;
    ASSERT_LT(global.m, 25);
    t.open_line(0);
    t.buy();
    ASSERT_EQ(global.bread, 1);
    EXPECT_EQ(global.m, 0);
    EXPECT_FALSE(std::signbit(global.m));
    t.close_popups();
    t.g.host.frames(2);
    EXPECT_TRUE(t.drew_text_containing("0원"));
    EXPECT_FALSE(t.drew_text_containing("-"));
    EXPECT_EQ(value(kMainFile, "m"), 0);
    EXPECT_EQ(value(kMainFile, "bread"), 1);
  }
  const double backup_m = value(kBackupFile, "m"), backup_bread = value(kBackupFile, "bread");
  for (int start = 1; start <= 2; ++start) {
    GameWorld g(dir());
    Global& global = g.global;
    g.to_play();
    EXPECT_EQ(global.cheat, 0) << "start " << start;
    EXPECT_EQ(global.m, backup_m) << "start " << start;
    EXPECT_EQ(global.bread, backup_bread) << "start " << start;
    EXPECT_EQ(value(kMainFile, "m"), value(kBackupFile, "m")) << "start " << start;
    EXPECT_EQ(value(kMainFile, "bread"), value(kBackupFile, "bread")) << "start " << start;
  }
}

TEST_F(SaveFaults, TheBackupReadKeepsTheMusicOff) {
  write(kMainFile, "[sys]\nm=\"0\"\nbread=\"5\"\nsound=\"-1\"\n");
  write(kBackupFile, "[sys]\nm=\"500\"\nbread=\"7\"\nkey=\"" + std::to_string(settings::kKeyNone) + "\"\n");
  GameWorld g(dir());
  Global& global = g.global;
  g.to_play();
  g.host.frames(120);
  EXPECT_EQ(global.m, 500);
  EXPECT_EQ(global.bread, 7);
  EXPECT_EQ(global.sound, -1);
  for (const std::string& call : g.host.calls().take()) EXPECT_NE(call.rfind("music.play", 0), 0u) << call;
  EXPECT_EQ(value(kMainFile, "sound"), -1);
}

// A FIFO in the main file's place would block the start for ever: it reads as no file.
TEST_F(SaveFaults, AFifoInPlaceOfTheSaveReadsAsEmpty) {
  ASSERT_EQ(::mkfifo((dir_ / kMainFile).c_str(), 0600), 0);
  Storage s(dir());
  s.open(kMainFile);
  EXPECT_EQ(s.read_real(kSaveSection, "m", 7), 7);
  EXPECT_TRUE(s.close());
}

// A directory in the main file's place: every save fails, said once on stderr and once in the
// record; the game plays on, and once the place is free the next save goes through.
TEST_F(SaveFaults, AFailedSaveIsReportedOnceAndRetried) {
  std::filesystem::create_directories(dir_ / kMainFile);
  ::testing::internal::CaptureStderr();
  GameWorld g(dir());
  Global& global = g.global;
  g.to_play();
  global.m = 40;
  g.host.frames(200);  // the start's write, a 10-second tick (the backup goes through) and three per-second saves
  const std::string err = ::testing::internal::GetCapturedStderr();
  const auto calls = g.host.calls().take();
  const auto errors = std::count_if(calls.begin(), calls.end(),
                                    [](const std::string& c) { return c.rfind("storage.error bread.ini ", 0) == 0; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("bread.ini"), std::string::npos) << err;
  EXPECT_FALSE(g.host.storage().last_error(kMainFile).empty());
  EXPECT_EQ(g.world().room(), "play");
  std::filesystem::remove_all(dir_ / kMainFile);
  g.host.frames(61);
  EXPECT_TRUE(g.host.storage().last_error(kMainFile).empty());
  EXPECT_TRUE(real_ge(value(kMainFile, "m"), 40));
}

TEST_F(SaveFaults, EachChangeOfCauseIsReportedAgain) {
  Storage s(dir());
  std::vector<std::string> reported;
  s.on_error = [&](const std::string& file, const std::string& cause) { reported.push_back(file + ": " + cause); };
  const auto save = [&](double m) {
    s.open(kMainFile);
    s.write_real(kSaveSection, "m", m);
    return s.close();
  };
  ::testing::internal::CaptureStderr();
  std::filesystem::create_directories(dir_ / kMainFile);
  EXPECT_FALSE(save(1));
  EXPECT_FALSE(save(2));  // the same cause: said once
  std::filesystem::remove(dir_ / kMainFile);
  s.fail_write_after = 3;  // the disk fills up
  EXPECT_FALSE(save(3));
  EXPECT_TRUE(save(4));
  std::filesystem::remove(dir_ / kMainFile);
  std::filesystem::create_directories(dir_ / kMainFile);
  EXPECT_FALSE(save(5));  // failing again after a good save: said again
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_NE(reported[0].find("rename"), std::string::npos) << reported[0];
  EXPECT_NE(reported[1].find("write"), std::string::npos) << reported[1];
  EXPECT_EQ(reported[2], reported[0]);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
}

// Each write has a temporary file of its own: two writers at once on one file never leave it
// torn or empty for a reader.
TEST_F(SaveFaults, TwoWritersAtOnceNeverTearTheFile) {
  const std::string path = (dir_ / kMainFile).string();
  std::string big = "[sys]\n";
  for (int i = 0; i < 300; ++i) big += "k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"\n";
  ASSERT_EQ(write_file_atomic(path, big), "");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!stop) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() != big) ++torn;
      ++reads;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w)
    writers.emplace_back([&] {
      for (int i = 0; i < 150; ++i) EXPECT_EQ(write_file_atomic(path, big), "");
    });
  for (auto& t : writers) t.join();
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  for (const auto& e : std::filesystem::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), kMainFile);
}

TEST_F(SaveFaults, StaleTemporariesAreRemovedAndNothingElse) {
  for (const char* f : {"bread.ini.tmp", "bread.ini.tmp.a1B2c3", "bread_backup.ini.tmp.x9Y8z7", "notes.txt", kMainFile})
    write(f, "x");
  std::filesystem::create_directories(dir_ / "keep.ini.tmp.dir");
  remove_stale_temps(dir());
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{kMainFile, "keep.ini.tmp.dir", "notes.txt"}));
}

// One game per save folder: a second one says so in one line and stops without writing.
TEST_F(SaveFaults, ASecondGameOnTheFolderStopsWithoutWriting) {
  const std::string saves = (dir_ / "saves").string();
  auto first = std::make_unique<FolderLock>();
  std::string why;
  ASSERT_TRUE(first->acquire(saves, why)) << why;
  FolderLock second;
  EXPECT_FALSE(second.acquire(saves, why));
  EXPECT_TRUE(second.busy);
  EXPECT_NE(why.find(saves), std::string::npos) << why;

  const std::string err_file = (dir_ / "stderr.txt").string();
  const std::string cmd = "printf 'frames 200\\n' | " + std::string(BUNGEO_BINARY) + " --headless --save-dir " + saves +
                          " --script - > /dev/null 2> " + err_file;
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  const std::string err = read("stderr.txt");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("another game"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_empty(saves));

  // Once the first game is gone, the folder is free again.
  first.reset();
  EXPECT_TRUE(second.acquire(saves, why)) << why;
}

}  // namespace
}  // namespace bungeo::test

namespace bungeo::test {
namespace {

// A line of the section "sys", quoted as the game writes it.
std::string line(const std::string& key, double v) { return key + "=\"" + exact_text(v) + "\"\n"; }

// A main file of a game well on: bread 20 and more, with a key that passes.
std::string good_main(double m) {
  Global g;
  g.m = m, g.bread = 20, g.breadmp = 9, g.breadalba = 4, g.breadch = 3, g.s_0 = 2, g.s_1 = 1, g.s_2 = 1;
  return "[sys]\n" + line("check", 0) + line("m", m) + line("bread", 20) + line("mp", 9) + line("alba", 4) +
         line("ch", 3) + line("s0", 2) + line("s1", 1) + line("s2", 1) + line("s3", 5) + line("s4", 1) +
         line("skin", 6) + line("time", 30) + line("ck", 900) + line("url", 1) + line("pish", 12) +
         line("bestpish", 4) + line("besttouch", 70) + line("backh", 2) + line("skinh", 3) +
         line("key", key_formula(g));
}

// A backup ten seconds older: bread 19, money 400.
std::string good_backup() {
  Global g;
  g.m = 400, g.bread = 19, g.breadmp = 9, g.breadalba = 4, g.breadch = 3, g.s_0 = 2, g.s_1 = 1, g.s_2 = 1;
  return "[sys]\n" + line("m", 400) + line("bread", 19) + line("mp", 9) + line("alba", 4) + line("ch", 3) +
         line("time", 29.5) + line("ck", 880) + line("s0", 2) + line("s1", 1) + line("s2", 1) + line("s3", 4) +
         line("s4", 1) + line("skin", 6) + line("key", key_formula(g));
}

// What the start makes of a main file and a backup: which values the game starts with, whether
// it flags the save, and that the main file then reads back as the same (the next start agrees).
TEST_F(SaveFaults, TheStartFallsBackOnlyToABackupWithSomethingToGive) {
  struct Case {
    const char* name;
    std::string main, backup;  // backup "-": none
    double m, bread, mp, s3, pish, backh, cheat;
  };
  const std::string backup = good_backup();
  const std::string nul_main = good_main(700).insert(8, std::string(1, '\0'));
  std::string bom_main = "\xEF\xBB\xBF" + good_main(700);
  std::string lacking = "[sys]\n" + line("m", 400) + line("bread", 19) + line("key", settings::kKeyNone);
  const Case cases[] = {
      // Money spent to 0: the backup's row, as the rules say.
      {"spent, good backup", good_main(0), backup, 400, 19, 9, 5, 12, 2, 0},
      // Nothing to fall back to: the main file's values stay, never zeros over them.
      {"spent, no backup", good_main(0), "-", 0, 20, 9, 5, 12, 2, 0},
      {"spent, empty backup", good_main(0), "", 0, 20, 9, 5, 12, 2, 0},
      {"spent, backup cut before its key", good_main(0), backup.substr(0, backup.rfind("key=")), 0, 20, 9, 5, 12, 2, 0},
      {"spent, backup cut in its key", good_main(0), backup.substr(0, backup.size() - 4), 0, 20, 9, 5, 12, 2, 0},
      {"spent, backup garbage", good_main(0), "\x01\x02 garbage\n", 0, 20, 9, 5, 12, 2, 0},
      // A backup that holds money and a key but not every row key: what it lacks keeps the main's.
      {"spent, backup lacking keys", good_main(0), lacking, 400, 19, 9, 5, 12, 2, 0},
      // A byte-order mark: the main file is read, not thrown over for the backup.
      {"byte-order mark", bom_main, backup, 700, 20, 9, 5, 12, 2, 0},
      // A damaged main file: the covered values and the key together from the backup (no flag),
      // s3 from the backup, what no backup holds from the defaults.
      {"NUL in the main file", nul_main, backup, 400, 19, 9, 4, 0, 0, 0},
      {"no header", good_main(700).substr(6), backup, 400, 19, 9, 4, 0, 0, 0},
      {"a level no number", good_main(700).replace(good_main(700).find("bread=\"20\""), 10, "bread=\"2x\""), backup,
       400, 19, 9, 4, 0, 0, 0},
      // Damaged with nothing to fall back to: read as well as it can be, and a key that is no
      // number fails the check.
      {"key no number, no backup", good_main(700).replace(good_main(700).rfind("key="), 100, "key=\"x\"\n"), "-", 700,
       20, 9, 5, 12, 2, 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_ / kBackupFile);
    write(kMainFile, c.main);
    if (c.backup != "-") write(kBackupFile, c.backup);
    for (int start = 1; start <= 2; ++start) {
      GameWorld g(dir());
      Global& global = g.global;
      g.host.frames(61);  // past the integrity test
      const std::string where = std::string(c.name) + ", start " + std::to_string(start);
      EXPECT_EQ(global.m, c.m) << where;
      EXPECT_EQ(global.bread, c.bread) << where;
      EXPECT_EQ(global.breadmp, c.mp) << where;
      EXPECT_EQ(global.s_3, c.s3) << where;
      EXPECT_EQ(global.pish, c.pish) << where;
      EXPECT_EQ(global.back_h, c.backh) << where;
      EXPECT_EQ(global.cheat, c.cheat) << where;
    }
  }
}

}  // namespace
}  // namespace bungeo::test
