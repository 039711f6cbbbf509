// Progress that travels: a save exported from one folder imports into another and the game goes
// on where it was; a bad file is refused with its message and changes nothing.
#include "core/save_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/game_state.h"
#include "core/save.h"
#include "engine/reals.h"
#include "game_fixture.h"
#include "temp_folder.h"

namespace bungeo {
namespace {

namespace fs = std::filesystem;

class SaveTransfer : public ::testing::Test {
 protected:
  // Both folders must exist before a test writes into them, because an output stream creates a
  // file but not its folder.
  void SetUp() override {
    fs::create_directories(root_ / "from");
    fs::create_directories(root_ / "to");
  }
  std::string dir(const char* name) const { return (root_ / name).string(); }
  static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Every file of a folder with its bytes.
  static std::map<std::string, std::string> folder(const std::string& d) {
    // The map sorts by file name, so two snapshots compare equal whatever order the directory is
    // walked in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out[e.path().filename().string()] = read(e.path().string());
    return out;
  }
  // The game's progress fields once the start screen has read the folder.
  static std::map<std::string, double> progress_after_start(const std::string& d) {
    test::GameWorld g(d);
    g.to_play();
    std::map<std::string, double> out;
    g.global.for_each_field([&](std::string_view name, double& v) { out[std::string(name)] = v; });
    // Fields of the running game are taken out so that two starts can be compared. "cheat" stays
    // in, because tests read from it how the key was judged.
    for (const char* runtime : {"click", "shop", "sysm", "fish", "bait", "last_ad_time", "mouse", "next"})
      out.erase(runtime);
    return out;
  }
  std::string exported(const std::string& d) const {
    std::string text, error;
    EXPECT_TRUE(export_saves(d, text, error)) << error;
    return text;
  }
  test::TempFolder folder_{"bungeo-transfer"};
  fs::path& root_ = folder_.path;
};

// There is no key line, so used as it stands this is a save without a key. A test can append one
// at the end, still inside [sys].
constexpr const char* kMain =
    "[sys]\nbread=\"12\"\nmp=\"7\"\nalba=\"4\"\nch=\"3\"\nsound=\"-1\"\ntime=\"83.25\"\nck=\"5012\"\nurl=\"1\"\n"
    "s0=\"2\"\ns1=\"1\"\ns2=\"1\"\ns3=\"4\"\ns4=\"1\"\nbesttouch=\"77\"\nskin=\"5\"\npish=\"30\"\nbestpish=\"9\"\n"
    "backh=\"2\"\nm=\"4321.75\"\ncheck=\"0\"\n";
constexpr const char* kBackup = "[sys]\nm=\"4000\"\nbread=\"12\"\n";

TEST_F(SaveTransfer, AnExportImportsElsewhereAndTheGameGoesOnWhereItWas) {
  Global g;
  // These eight fields must match kMain, as the key is worked out from them: they add up to
  // 4351.75, and (4351.75 + 31415926) * 2718 = 85400314924.5. A key that did not fit would set the
  // cheat field, expected to be 0 below. s3 and s4 are left out because the key does not cover
  // them.
  g.m = 4321.75, g.bread = 12, g.breadmp = 7, g.breadalba = 4, g.breadch = 3, g.s_0 = 2, g.s_1 = 1, g.s_2 = 1;
  write(dir("from") + "/bread.ini", std::string(kMain) + "key=\"" + exact_text(key_formula(g)) + "\"\n");
  write(dir("from") + "/bread_backup.ini", kBackup);
  const std::string text = exported(dir("from"));
  EXPECT_EQ(text.find("leaderboard"), std::string::npos);
  const ImportResult r = import_saves(dir("to"), text);
  ASSERT_TRUE(r.ok) << r.detail;
  // Compared byte for byte before a game starts in the folder, since a running game may write its
  // own backup.
  EXPECT_EQ(read(dir("to") + "/bread_backup.ini"), kBackup);
  const auto before = progress_after_start(dir("from"));
  const auto after = progress_after_start(dir("to"));
  EXPECT_EQ(before, after);
  EXPECT_DOUBLE_EQ(after.at("m"), 4321.75);
  EXPECT_DOUBLE_EQ(after.at("cheat"), 0);
  // And back again, unchanged.
  EXPECT_EQ(exported(dir("to")), exported(dir("from")));
}

TEST_F(SaveTransfer, AFlaggedSaveImportsFlagAndAll) {
  // The -1 travels like any other value: the import accepts it, and the flag goes up when the game
  // reads the key.
  write(dir("from") + "/bread.ini", "[sys]\nm=\"99999\"\nbread=\"30\"\nkey=\"-1\"\n");
  ASSERT_TRUE(import_saves(dir("to"), exported(dir("from"))).ok);
  EXPECT_DOUBLE_EQ(progress_after_start(dir("to")).at("cheat"), 1);
}

TEST_F(SaveTransfer, TheCurrentSaveIsKeptBesideTheImport) {
  write(dir("from") + "/bread.ini", kMain);
  write(dir("to") + "/bread.ini", "[sys]\nm=\"5\"\n");
  write(dir("to") + "/bread_backup.ini", "[sys]\nm=\"4\"\n");
  ASSERT_TRUE(import_saves(dir("to"), exported(dir("from"))).ok);
  EXPECT_EQ(read(dir("to") + "/bread.ini.before-import"), "[sys]\nm=\"5\"\n");
  EXPECT_EQ(read(dir("to") + "/bread_backup.ini.before-import"), "[sys]\nm=\"4\"\n");
  EXPECT_EQ(read(dir("to") + "/bread.ini"), kMain);
  // The export had no backup: none is left that would not belong with the new main file.
  EXPECT_FALSE(fs::exists(dir("to") + "/bread_backup.ini"));
}

TEST_F(SaveTransfer, ABadFileIsRefusedWithItsMessageAndChangesNothing) {
  write(dir("from") + "/bread.ini", kMain);
  write(dir("from") + "/bread_backup.ini", kBackup);
  const std::string good = exported(dir("from"));
  // Swaps the first match in a good export. Without a match replace() would throw, and the check
  // before it names the text that was not found.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  // Turning 4321.75 into 9321.75 keeps the file well formed, but its checksum no longer fits. The
  // picture is given a length of 16 because it contains zero bytes, where a plain literal would
  // end. The 50 MB row ends in a good export, so its size is what must get it refused.
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // in the player's message
  } cases[] = {
      {"empty", "", "빈 파일"},
      {"truncated", good.substr(0, good.size() / 2), "손상"},
      {"cut after the format", good.substr(0, 40), "손상"},
      {"wrong checksum", replaced("4321.75", "9321.75"), "손상"},
      {"no checksum", replaced("\"checksum\"", "\"checksun\""), "손상"},
      {"another game's file", "{\"format\": \"other-game\", \"version\": 1}", "저장 파일이 아니에요"},
      {"an INI file", kMain, "저장 파일이 아니에요"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "저장 파일이 아니에요"},
      {"50 MB", std::string(50u << 20, ' ') + good, "너무 커요"},
      {"a newer version", replaced("\"version\": 1", "\"version\": 2"), "새로운 버전"},
  };
  write(dir("to") + "/bread.ini", "[sys]\nm=\"5\"\n");
  // A refused import must leave this older copy alone too. The snapshot is taken once, so a change
  // made by one row fails there and in later rows.
  write(dir("to") + "/bread_backup.ini.before-import", "an older copy");
  const auto untouched = folder(dir("to"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = import_saves(dir("to"), c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("그대로"), std::string::npos) << r.message;
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(folder(dir("to")), untouched);
  }
}

TEST_F(SaveTransfer, AFolderWithoutAGameExportsNothing) {
  std::string text, error;
  EXPECT_FALSE(export_saves(dir("from"), text, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SaveTransfer, ATransferFileLargerThanTheLimitReadsAsLarger) {
  const std::string path = dir("from") + "/big.bungeo";
  // Reading must succeed and still return more than the limit. A text cut to exactly the limit
  // would hide from import_saves() that the file was too large.
  write(path, std::string(kTransferMaxBytes + 100, 'x'));
  std::string text, error;
  ASSERT_TRUE(read_transfer_file(path, text, error)) << error;
  EXPECT_GT(text.size(), kTransferMaxBytes);
  EXPECT_FALSE(check_import(text).ok);
}

}  // namespace
}  // namespace bungeo
