/*
 * Checks how progress moves between the Global record and the main and backup files, and the key
 * that ties a save to its values. The fixture gives a test its own folder and record, with helpers
 * that read the files independently of the code under test. Tests of writing fill the record, call
 * a save function and inspect the files. Tests of loading do the reverse, from text written by
 * hand. The last test runs a whole game over damaged files.
 */
#include "core/save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "temp_folder.h"

namespace bungeo {
namespace {

// A save folder of its own for each test.
class SaveTest : public ::testing::Test {
 protected:
  // A file that does not exist gives an empty string, so an empty key list expected below also
  // covers a backup that was not created.
  std::string read(const std::string& f) const {
    std::ifstream in(dir_ / f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void write(const std::string& f, const std::string& text) const { std::ofstream(dir_ / f) << text; }
  // The keys of a file in the order they stand in it.
  std::vector<std::string> keys(const std::string& f) const {
    std::vector<std::string> out;
    std::istringstream in(read(f));
    // Section headers such as [sys] hold no '=' and drop out. A key written twice would be listed
    // twice and fail the comparison.
    for (std::string line; std::getline(in, line);)
      if (auto eq = line.find('='); eq != std::string::npos) out.push_back(line.substr(0, eq));
    return out;
  }
  // Uses a Storage of its own, so it sees what reached the disk and not what the writing one may
  // still hold. No test expects the odd fallback, so a missing key cannot pass for a stored 0.
  double value(const std::string& f, const std::string& key, double fallback = -12345) const {
    Storage s(dir_.string());
    s.open(f);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  // Must stay declared above dir_, which is a reference into it: members are initialised in the
  // order of declaration.
  test::TempFolder folder_{"bungeo-save"};
  std::filesystem::path& dir_ = folder_.path;
  Global global;  // the record the writers save from and the readers read into
};

using Keys = std::vector<std::string>;

// Saves made by one build must be readable by every other: these three never change.
TEST(SaveKey, ConstantsStayTheSameInEveryBuild) {
  EXPECT_EQ(settings::kKeyA, 31415926);
  EXPECT_EQ(settings::kKeyB, 2718);
  // Loading returns this when a file has no key line, and key_passes() accepts it.
  EXPECT_EQ(settings::kKeyNone, 90817263);
}

TEST(SaveKey, CoversTheEightValuesAndNothingElse) {
  Global g;
  g.m = 12.5, g.bread = 3, g.breadmp = 4, g.breadalba = 2, g.breadch = 1;
  g.s_0 = 1, g.s_1 = 2, g.s_2 = 3;
  // The eight values add up to 28.5; plus kKeyA that is 31415954.5, and times kKeyB it is
  // 85388564331. With the constants written out, the test pins the formula as well as the set of
  // fields.
  const double expected = (12.5 + 3 + 4 + 2 + 1 + 1 + 2 + 3 + 31415926.0) * 2718;
  EXPECT_EQ(key_formula(g), expected);
  // Not covered: s3, s4, skins, play time, touches, background, the records.
  g.s_3 = 5, g.s_4 = 2, g.skin = 7, g.time = 99.5, g.ck = 1234, g.back_h = 3, g.pish = 8, g.url = 1;
  EXPECT_EQ(key_formula(g), expected);
  // Each covered value moves it.
  for (double Global::*f : {&Global::m, &Global::bread, &Global::breadmp, &Global::breadalba, &Global::breadch,
                            &Global::s_0, &Global::s_1, &Global::s_2}) {
    // A new copy for each field, so one that the formula missed cannot hide behind an earlier
    // change.
    Global h = g;
    h.*f += 1;
    EXPECT_NE(key_formula(h), expected);
  }
}

TEST(SaveKey, AFlaggedGameWritesMinusOne) {
  Global global;
  global.m = 100;
  EXPECT_EQ(s_key(global), key_formula(global));
  // The flag puts -1 in place of the formula's result. Since -1 does not pass the test, the key
  // alone carries the flag to the next start.
  global.cheat = 1;
  EXPECT_EQ(s_key(global), -1);
  EXPECT_FALSE(key_passes(-1, global));
  EXPECT_TRUE(key_passes(settings::kKeyNone, global));
}

TEST_F(SaveTest, EveryWriterWritesItsKeysInOrderToItsFile) {
  Storage s(dir_.string());
  struct Case {
    const char* name;
    std::function<void()> write;
    Keys main, backup;
  };
  const Keys backup_row = {"m", "bread", "mp", "alba", "ch", "time", "ck", "s0", "s1", "s2", "s3", "s4", "skin", "key"};
  const Case cases[] = {
      {"per-second tick", [&] { save_money(s, global); }, {"m", "key"}, {}},
      {"review asked", [&] { save_url(s); }, {"url"}, {}},
      {"10-second tick", [&] { save_backup(s, global); }, {"time", "ck"}, backup_row},
      {"upgrade", [&] { save_upgrade(s, global, "alba"); }, {"alba", "m", "key"}, {}},
      {"special shop", [&] { save_cards(s, global); }, {"s0", "s1", "s2", "s3", "s4", "skin", "m", "key"}, {}},
      {"sound switch", [&] { save_sound(s, global); }, {"sound"}, {}},
      {"skin picker", [&] { save_skinh(s, 4); }, {"skinh"}, {}},
      {"background picker", [&] { save_backh(s, global); }, {"backh"}, {}},
      {"fishing", [&] { save_fishing(s, global); }, {"pish", "bestpish", "m", "key"}, {}},
      {"contest", [&] { save_contest(s, global); }, {"besttouch", "m", "key"}, {}},
      {"quit",
       [&] { save_quit(s, global); },
       {"m", "bread", "mp", "alba", "ch", "time", "ck", "s0", "s1", "s2", "skin", "check", "key"},
       {}},
      {"leaving", [&] { save_on_leave(s, global, false); }, {"time", "ck", "m", "key"}, backup_row},
  };
  global.m = 7.25, global.bread = 2, global.breadalba = 3, global.s_3 = 1, global.sound = -1, global.back_h = 2;
  global.time = 1.5, global.ck = 40;
  for (const Case& c : cases) {
    // Both files go before each call, so the keys found belong to that call alone. The Storage is
    // shared, so entries carried over from an earlier row would show up as extra keys.
    std::filesystem::remove(dir_ / kMainFile);
    std::filesystem::remove(dir_ / kBackupFile);
    c.write();
    EXPECT_EQ(keys(kMainFile), c.main) << c.name;
    EXPECT_EQ(keys(kBackupFile), c.backup) << c.name;
  }
  // Values are the game's: the key belongs to the state at the moment of writing.
  EXPECT_EQ(value(kMainFile, "m"), 7.25);
  // The files left are those of the last row, save_on_leave(). The key takes in m, bread and
  // breadalba but not s_3, which is looked up in the backup instead.
  EXPECT_EQ(value(kMainFile, "key"), key_formula(global));
  EXPECT_EQ(value(kBackupFile, "s3"), 1);
}

TEST_F(SaveTest, QuitStoresWholeMinutesTheOtherWritersTheFraction) {
  Storage s(dir_.string());
  // This is 12 minutes 59 seconds. Rounding to the nearest minute would give 13, so the 12
  // expected after save_quit() shows that the fraction is cut off.
  global.time = 12.983333333333333;
  save_backup(s, global);
  EXPECT_EQ(value(kMainFile, "time"), 12.983333333333333);
  EXPECT_EQ(value(kBackupFile, "time"), 12.983333333333333);
  save_quit(s, global);
  EXPECT_EQ(value(kMainFile, "time"), 12);
  EXPECT_EQ(value(kMainFile, "check"), 1);
  EXPECT_EQ(value(kBackupFile, "time"), 12.983333333333333);
  // Leaving while that quit is pending keeps the whole minutes; once the dialog is gone the
  // game plays on and its next save writes the fraction again.
  global.time += 1.0 / 60;
  // One more second makes about 13 minutes. With true the main file must keep its 12 while the
  // backup takes the new time; with false the main file gets the exact time too.
  save_on_leave(s, global, true);
  EXPECT_EQ(value(kMainFile, "time"), 12);
  EXPECT_EQ(value(kBackupFile, "time"), global.time);
  save_on_leave(s, global, false);
  EXPECT_EQ(value(kMainFile, "time"), global.time);
}

TEST_F(SaveTest, FractionalMoneyAndLongKeysReadBackExactly) {
  Storage s(dir_.string());
  const double moneys[] = {0.1, 12345.67, 2999999999.99, 3213000000000, 3212999999999.875, 1e13 + 0.5};
  for (double m : moneys) {
    global.reset();
    global.m = m;
    global.bread = 54, global.breadmp = 31, global.s_2 = 3;
    save_money(s, global);
    // Taken before the reset, because loading overwrites the record. The reset makes sure the
    // money compared below came from the file.
    const double written = key_formula(global);
    global.reset();
    const double key = load_main(s, global);
    EXPECT_EQ(global.m, m);
    EXPECT_EQ(key, written) << "m = " << m;
  }
  // 1e13 of money makes a 17-digit key.
  EXPECT_GE(value(kMainFile, "key"), 1e16);
}

TEST_F(SaveTest, FreshInstallReadsDefaultsAndWritesTheQuitFlag) {
  Storage s(dir_.string());
  global.m = -1;
  EXPECT_EQ(load_main(s, global), settings::kKeyNone);
  for (const SavedField& f : kSavedFields) EXPECT_EQ(global.*(f.member), f.default_value()) << f.key;
  EXPECT_EQ(global.sound, 1);
  // Loading the main file also writes to it: check=0 is put there, and save_quit() later makes it
  // 1. Loading the backup creates nothing.
  EXPECT_EQ(keys(kMainFile), Keys{"check"});
  EXPECT_EQ(value(kMainFile, "check"), 0);
  EXPECT_EQ(load_backup(s, global), settings::kKeyNone);
  EXPECT_EQ(global.m, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / kBackupFile));
}

TEST_F(SaveTest, BackupKeepsWhatItDoesNotList) {
  // Where both files hold a key the values differ, so a result shows its source: s3 is 2 here and
  // 7 in the backup, and the 2 must stand.
  write(kMainFile,
        "[sys]\nm=0\nbread=5\nmp=3\ns3=2\ns4=1\nurl=1\npish=70\nbestpish=9\nbesttouch=120\nbackh=3\nsound=-1\n"
        "time=4\nck=80\nskin=2\n");
  write(kBackupFile,
        "[sys]\nm=250.5\nbread=6\nmp=4\nalba=1\nch=2\ntime=4.25\nck=95\ns0=1\ns1=2\ns2=1\ns3=7\ns4=3\nskin=3\n"
        "key=777\n");
  Storage s(dir_.string());
  // load_main() has to run first, as load_backup() lays its fields over the record and leaves the
  // others alone. The 777 is returned as stored although it does not fit the formula.
  load_main(s, global);
  ASSERT_EQ(global.m, 0);
  EXPECT_EQ(load_backup(s, global), 777);
  struct Want {
    double Global::*field;
    double value;
  };
  const Want wants[] = {
      {&Global::m, 250.5},
      {&Global::bread, 6},
      {&Global::breadmp, 4},
      {&Global::breadalba, 1},
      {&Global::breadch, 2},
      {&Global::time, 4.25},
      {&Global::ck, 95},
      {&Global::s_0, 1},
      {&Global::s_1, 2},
      {&Global::s_2, 1},
      {&Global::skin, 3},
      // The backup never holds "sound": the player's switch in the main file stands.
      {&Global::sound, -1},
      // Written to the backup but not read from it, or not in it at all: the main file's values.
      {&Global::s_3, 2},
      {&Global::s_4, 1},
      {&Global::url, 1},
      {&Global::pish, 70},
      {&Global::bestpish, 9},
      {&Global::besttouch, 120},
      {&Global::back_h, 3},
  };
  for (const Want& w : wants) EXPECT_EQ(global.*(w.field), w.value);
}

TEST_F(SaveTest, DamagedValuesReadAsDefaults) {
  // Rows that set no key expect kKeyNone, as their text has no key line. A key line that is no
  // number must give -1, the value a flagged game writes.
  struct Case {
    const char* name;
    std::string text;
    double Global::*field;
    double expected;
    double key = settings::kKeyNone;
  };
  // A value out of range becomes the default and is not clamped: bread 55 stays, 56 becomes 0.
  // Counts must be whole, so ck 2.5 becomes 0, while play time keeps 2.25. The default of sound is
  // 1, so a stored 0 reads as 1.
  const Case cases[] = {
      {"garbage file", "\x01\x02\xff\xfe\n\n[[[\n=\n", &Global::bread, 0},
      {"cut short", "[sys]\nbread=\"4\"\nm=\"12", &Global::bread, 4},
      {"money not a number", "[sys]\nm=lots\n", &Global::m, 0},
      {"money infinite", "[sys]\nm=inf\n", &Global::m, 0},
      {"money nan", "[sys]\nm=nan\n", &Global::m, 0},
      {"money negative", "[sys]\nm=-1\n", &Global::m, 0},
      {"money past the ceiling", "[sys]\nm=1e15\n", &Global::m, 1e15},  // the controller caps it
      {"bread past the last kind", "[sys]\nbread=56\n", &Global::bread, 0},
      {"bread far past", "[sys]\nbread=1e300\n", &Global::bread, 0},
      {"bread negative", "[sys]\nbread=-1\n", &Global::bread, 0},
      {"bread fractional", "[sys]\nbread=2.5\n", &Global::bread, 0},
      {"bread last kind", "[sys]\nbread=55\n", &Global::bread, 55},
      {"promotion past", "[sys]\nmp=32\n", &Global::breadmp, 0},
      {"promotion last", "[sys]\nmp=31\n", &Global::breadmp, 31},
      {"auto-click past", "[sys]\nalba=11\n", &Global::breadalba, 0},
      {"chain stores past", "[sys]\nch=12\n", &Global::breadch, 0},
      {"card 0 past", "[sys]\ns0=9\n", &Global::s_0, 0},
      {"card 1 past", "[sys]\ns1=11\n", &Global::s_1, 0},
      {"card 2 past", "[sys]\ns2=4\n", &Global::s_2, 0},
      {"card 3 past", "[sys]\ns3=9\n", &Global::s_3, 0},
      {"card 4 past", "[sys]\ns4=4\n", &Global::s_4, 0},
      {"skins past", "[sys]\nskin=13\n", &Global::skin, 0},
      {"background past", "[sys]\nbackh=5\n", &Global::back_h, 0},
      {"sound zero", "[sys]\nsound=0\n", &Global::sound, 1},
      {"sound off", "[sys]\nsound=-1\n", &Global::sound, -1},
      // A key that is no number is none the game wrote: it fails the test like an edited one.
      {"key unreadable", "[sys]\nm=5\nkey=abc\n", &Global::m, 5, -1},
      {"key quoted text", "[sys]\nm=5\nkey=\"x\"\n", &Global::m, 5, -1},
      {"play time negative", "[sys]\ntime=-1\n", &Global::time, 0},
      {"play time fractional", "[sys]\ntime=2.25\n", &Global::time, 2.25},
      {"touches fractional", "[sys]\nck=2.5\n", &Global::ck, 0},
      {"touches past counting", "[sys]\nck=1e300\n", &Global::ck, 0},
      {"catches negative", "[sys]\npish=-1\n", &Global::pish, 0},
      {"best catch past the chain", "[sys]\nbestpish=902\n", &Global::bestpish, 0},
      {"best catch at the chain's end", "[sys]\nbestpish=901\n", &Global::bestpish, 901},
      {"best contest enormous", "[sys]\nbesttouch=1e308\n", &Global::besttouch, 0},
      {"best contest", "[sys]\nbesttouch=120\n", &Global::besttouch, 120},
      {"key kept", "[sys]\nm=5\nkey=\"123\"\n", &Global::m, 5, 123},
      {"other section", "[other]\nm=5\n[sys]\nm=6\n", &Global::m, 6},
  };
  Storage s(dir_.string());
  for (const Case& c : cases) {
    // Without the reset, a value left by the row before could pass for a loaded one.
    global.reset();
    write(kMainFile, c.text);
    EXPECT_EQ(load_main(s, global), c.key) << c.name;
    EXPECT_EQ(global.*(c.field), c.expected) << c.name;
  }
}

TEST_F(SaveTest, SkinFrameOutsideTheSkinsReadsAsTheFirst) {
  Storage s(dir_.string());
  const std::pair<const char*, double> cases[] = {{"4", 4}, {"12", 12}, {"13", 0}, {"-2", 0}, {"1.5", 0}, {"x", 0}};
  for (auto [text, expected] : cases) {
    write(kMainFile, std::string("[sys]\nskinh=") + text + "\n");
    EXPECT_EQ(read_skinh(s), expected) << text;
  }
}

// A damaged save never stops the game: it loads, plays, ticks and saves finite values.
TEST_F(SaveTest, DamagedSavesPlayOnAndSaveFiniteValues) {
  const std::string cases[] = {
      "\x01\x02\xff\xfe garbage",
      "[sys]\nbread=999\nmp=-4\nalba=1e308\nch=nan\ns0=77\ns1=3.3\nskin=40\nbackh=9\nskinh=99\nm=\"1",
      "[sys]\nm=1e306\nbread=55\n",       // money far past the ceiling, no key
      "[sys]\nm=-1\n",                    // the start screen's "not read yet"
      "[sys]\nm=5\ntime=-3\nck=1e308\n",  // never made by the game, but readable
  };
  for (const std::string& text : cases) {
    folder_.fresh();
    write(kMainFile, text);
    test::GameWorld g(dir_.string());
    Global& record = g.global;
    g.to_play();
    ASSERT_EQ(g.world().room(), "play") << text;
    for (int i = 0; i < 5; ++i) {
      g.host.tap(240, 500);
      g.host.key_shift();
      g.host.frames(1);
    }
    g.host.frames(700);
    EXPECT_TRUE(std::isfinite(record.m)) << text;
    // Loading lets money above the ceiling through, so it has to come down during play.
    EXPECT_LE(record.m, ceiling()) << text;
    g.world().suspend();
    for (const char* f : {kMainFile, kBackupFile})
      for (const char* k : {"m", "key", "time", "ck", "bread"}) {
        // A key the file does not hold reads as 0 and passes: this checks values, not which keys
        // exist.
        const double v = value(f, k, 0);
        EXPECT_TRUE(std::isfinite(v)) << f << " " << k << " in " << text;
      }
  }
}

}  // namespace
}  // namespace bungeo
