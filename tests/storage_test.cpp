#include "engine/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace bungeo {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  std::string read(const std::string& f) {
    std::ifstream in(dir_ / f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void write(const std::string& f, const std::string& text) { std::ofstream(dir_ / f) << text; }
  test::TempFolder folder_{"bungeo-storage"};
  std::filesystem::path& dir_ = folder_.path;
};

TEST_F(StorageTest, RoundTripKeepsExactValuesAndKeyOrder) {
  Storage s(dir_.string());
  s.open("bread.ini");
  s.write_real("sys", "m", 12345.67);
  s.write_real("sys", "key", 12345678901234567.0);
  s.write_real("sys", "time", 1.0 / 60);
  s.write_real("sys", "bread", 3);
  EXPECT_TRUE(s.close());
  EXPECT_EQ(read("bread.ini"),
            "[sys]\nm=\"12345.67\"\nkey=\"12345678901234568\"\ntime=\"0.016666666666666666\"\nbread=\"3\"\n");
  Storage t(dir_.string());
  t.open("bread.ini");
  EXPECT_EQ(t.read_real("sys", "m", 0), 12345.67);
  EXPECT_EQ(t.read_real("sys", "key", 0), 12345678901234567.0);
  EXPECT_EQ(t.read_real("sys", "time", 0), 1.0 / 60);
  EXPECT_EQ(t.read_real("sys", "missing", 9), 9);
  // Rewriting a key keeps its place; a new key goes last.
  t.write_real("sys", "m", 1);
  t.write_real("sys", "url", 1);
  t.close();
  EXPECT_EQ(read("bread.ini"),
            "[sys]\nm=\"1\"\nkey=\"12345678901234568\"\ntime=\"0.016666666666666666\"\nbread=\"3\"\nurl=\"1\"\n");
}

TEST_F(StorageTest, DamagedFilesReadAsDefaults) {
  struct Case {
    const char* name;
    std::string text;
    double m;  // what "m" reads as, default 5
  };
  const Case cases[] = {
      {"garbage", "\x01\x02\xff garbage\n==\n[", 5},
      {"truncated", "[sys]\nm=\"12", 5},
      {"not a number", "[sys]\nm=\"lots\"\n", 5},
      {"nan", "[sys]\nm=nan\n", 5},
      {"infinite", "[sys]\nm=\"inf\"\n", 5},
      {"enormous line", "[sys]\nm=\"" + std::string(100000, '9') + "\"\n", 5},
      {"good after bad", "[sys]\nxx\nm=\"7\"\n", 7},
      {"no section", "m=\"3\"\n", 5},
      // Some editors put a byte-order mark before the first line: it is no part of the header.
      {"byte-order mark", "\xEF\xBB\xBF[sys]\nm=\"8\"\n", 8},
      {"empty", "", 5},
  };
  for (const Case& c : cases) {
    write("bread.ini", c.text);
    Storage s(dir_.string());
    s.open("bread.ini");
    EXPECT_EQ(s.read_real("sys", "m", 5), c.m) << c.name;
    s.close();
  }
}

TEST_F(StorageTest, NonFiniteValuesAreNeverWritten) {
  Storage s(dir_.string());
  s.open("bread.ini");
  s.write_real("sys", "m", 4);
  s.write_real("sys", "m", std::numeric_limits<double>::quiet_NaN());
  s.write_real("sys", "m", std::numeric_limits<double>::infinity());
  s.close();
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"4\"\n");
}

TEST_F(StorageTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  Storage s(dir_.string());
  s.open("bread.ini");
  s.write_real("sys", "m", 100);
  ASSERT_TRUE(s.close());
  const std::string before = read("bread.ini");
  s.open("bread.ini");
  s.write_real("sys", "m", 200);
  s.write_real("sys", "bread", 5);
  s.fail_write_after = 7;  // the disk fills up after 7 bytes
  EXPECT_FALSE(s.close());
  EXPECT_EQ(read("bread.ini"), before);
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename(), "bread.ini") << "a temporary was left behind";
  // The next write goes through.
  s.open("bread.ini");
  s.write_real("sys", "m", 300);
  EXPECT_TRUE(s.close());
  Storage t(dir_.string());
  t.open("bread.ini");
  EXPECT_EQ(t.read_real("sys", "m", 0), 300);
}

// Keys the game does not know survive a save in their order, and of a key given twice the first
// stands, however many there are (the reader indexes its keys).
TEST_F(StorageTest, UnknownKeysSurviveInOrderAndTheFirstOfTwinsWins) {
  constexpr int kKeys = 100000;
  std::string text = "[sys]\n";
  std::string expected = "[sys]\n";
  // Short lines, so that the file stays within what the reader takes whole (1 MiB).
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "x" + std::to_string(i), value = std::to_string(i % 10);
    text += key + "=" + value + "\n";
    expected += key + "=\"" + (i == 5 ? std::string("changed") : value) + "\"\n";
  }
  text += "x7=second\nx9=second\n";
  expected += "m=\"1\"\n";
  ASSERT_LT(text.size(), 1u << 20);
  write("bread.ini", text);
  Storage s(dir_.string());
  s.open("bread.ini");
  EXPECT_EQ(s.read_string("sys", "x7", ""), "7");
  EXPECT_EQ(s.read_string("sys", "x99999", ""), "9");
  s.write_string("sys", "x5", "changed");
  s.write_real("sys", "m", 1);
  ASSERT_TRUE(s.close());
  EXPECT_EQ(read("bread.ini"), expected);
}

TEST_F(StorageTest, UnwritableFolderFailsWithoutCrashing) {
  Storage s((dir_ / "file-not-dir" / "x").string());
  write("file-not-dir", "i am a file");
  s.open("bread.ini");
  s.write_real("sys", "m", 1);
  EXPECT_FALSE(s.close());
}

// The browser build copies the save folder to lasting storage from this hook: it must see each
// written file in place (renamed, whole), and no copy for a failed or unchanged write.
TEST_F(StorageTest, WrittenHookRunsOnceTheFileIsInPlace) {
  static std::filesystem::path* dir = nullptr;
  static std::vector<std::string> seen;
  dir = &dir_;
  seen.clear();
  set_storage_written_hook([] {
    std::ifstream in(*dir / "bread.ini");
    std::stringstream ss;
    ss << in.rdbuf();
    int others = 0;  // a temporary still beside the file
    for (const auto& entry : std::filesystem::directory_iterator(*dir))
      others += entry.path().filename() != "bread.ini";
    seen.push_back(ss.str() + (others ? " +" + std::to_string(others) : ""));
  });
  Storage s(dir_.string());
  s.open("bread.ini");
  s.write_real("sys", "m", 2);
  EXPECT_TRUE(s.close());
  s.open("bread.ini");
  s.write_real("sys", "m", 2);  // unchanged: nothing written
  EXPECT_TRUE(s.close());
  s.open("bread.ini");
  s.write_real("sys", "m", 3);
  s.fail_write_after = 4;
  EXPECT_FALSE(s.close());
  set_storage_written_hook(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"[sys]\nm=\"2\"\n"});
}

// A file longer than the reader takes is read cut (its whole lines), and never written over: the
// write reports why, and the file stays as it was.
TEST_F(StorageTest, AFileTooLargeToReadWholeIsNeverWrittenOver) {
  std::string text = "[sys]\nm=\"12\"\n";
  while (text.size() <= kMaxSaveFileBytes) text += "filler" + std::to_string(text.size()) + "=\"1\"\n";
  write("bread.ini", text);
  Storage s(dir_.string());
  std::vector<std::string> errors;
  s.on_error = [&](const std::string& file, const std::string& cause) { errors.push_back(file + ": " + cause); };
  s.open("bread.ini");
  EXPECT_EQ(s.read_real("sys", "m", 0), 12);
  s.write_real("sys", "m", 13);
  EXPECT_FALSE(s.close());
  EXPECT_EQ(read("bread.ini"), text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("larger than"), std::string::npos) << errors[0];
}

// What the game last read and wrote is kept: a save on an unchanged file reads nothing, and a
// file changed behind the game's back is read again.
TEST_F(StorageTest, ASaveReadsTheFileOnlyWhenItChanged) {
  struct Counting final : FileOps {
    FileOps& sys = system_file_ops();
    int reads = 0;
    int read(const std::string& p, size_t max, std::string& out) override {
      ++reads;
      return sys.read(p, max, out);
    }
    int identify(const std::string& p, FileId& id) override { return sys.identify(p, id); }
    int create_temp(const std::string& p, int& fd, std::string& t) override { return sys.create_temp(p, fd, t); }
    int write(int fd, const char* d, size_t n, size_t& w) override { return sys.write(fd, d, n, w); }
    int fsync(int fd) override { return sys.fsync(fd); }
    int close(int fd) override { return sys.close(fd); }
    int rename(const std::string& a, const std::string& b) override { return sys.rename(a, b); }
    int fsync_dir(const std::string& d) override { return sys.fsync_dir(d); }
    int unlink(const std::string& p) override { return sys.unlink(p); }
    int make_dirs(const std::string& d) override { return sys.make_dirs(d); }
  } ops;
  write("bread.ini", "[sys]\nm=\"1\"\nother=\"x\"\n");
  Storage s(dir_.string());
  s.set_file_ops(&ops);
  for (int i = 2; i <= 5; ++i) {
    s.open("bread.ini");
    s.write_real("sys", "m", i);
    ASSERT_TRUE(s.close());
  }
  EXPECT_EQ(ops.reads, 1);
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"5\"\nother=\"x\"\n");
  write("bread.ini", "[sys]\nm=\"40\"\nthird=\"y\"\n");
  s.open("bread.ini");
  EXPECT_EQ(s.read_real("sys", "m", 0), 40);
  s.close();
  EXPECT_EQ(ops.reads, 2);
}

// Past a file-size limit (ulimit -f) a save fails like a full disk: the game lives on, the old
// file stays and no temporary is left. Run in a child, whose limit is its own.
TEST_F(StorageTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
  write("bread.ini", "[sys]\nm=\"1\"\n");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Storage s(dir_.string());
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    s.open("bread.ini");
    s.write_string("sys", "big", std::string(10000, '7'));
    const bool ok = s.close();
    ::_exit(ok ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save said it went through";
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"1\"\n");
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename(), "bread.ini") << "a temporary was left behind";
}

// A save file that is a symbolic link: the file it points to is replaced, and the link stays.
TEST_F(StorageTest, ASaveThroughALinkUpdatesTheLinkedFile) {
  std::filesystem::create_directories(dir_ / "elsewhere");
  write("elsewhere/real.ini", "[sys]\nm=\"1\"\n");
  std::filesystem::create_symlink("elsewhere/real.ini", dir_ / "bread.ini");
  Storage s(dir_.string());
  s.open("bread.ini");
  EXPECT_EQ(s.read_real("sys", "m", 0), 1);
  s.write_real("sys", "m", 2);
  ASSERT_TRUE(s.close());
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "bread.ini"));
  EXPECT_EQ(read("elsewhere/real.ini"), "[sys]\nm=\"2\"\n");
  // A link to nowhere is not replaced by a file: the save fails and says so.
  std::filesystem::remove(dir_ / "elsewhere/real.ini");
  s.open("bread.ini");
  s.write_real("sys", "m", 3);
  EXPECT_FALSE(s.close());
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "bread.ini"));
}

// The system's file operations, each call written down (from whichever thread makes it), with
// the writes of the main file held at their temporary file's creation until let go.
struct HeldWrites final : FileOps {
  FileOps& sys = system_file_ops();
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = false, holding = false;
  std::vector<std::string> calls;
  void note(const std::string& c) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(c);
  }
  void let_go() {
    std::lock_guard<std::mutex> lock(mutex);
    hold = false;
    changed.notify_all();
  }
  void wait_until_holding() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return holding; });
  }
  std::vector<std::string> taken() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(calls, {});
  }
  static std::string name(const std::string& p) { return std::filesystem::path(p).filename().string(); }
  int read(const std::string& p, size_t max, std::string& out) override {
    note("read " + name(p));
    return sys.read(p, max, out);
  }
  int identify(const std::string& p, FileId& id) override { return sys.identify(p, id); }
  int create_temp(const std::string& p, int& fd, std::string& t) override {
    note("write " + name(p));
    std::unique_lock<std::mutex> lock(mutex);
    if (hold && name(p) == "bread.ini") {
      holding = true;
      changed.notify_all();
      changed.wait(lock, [&] { return !hold; });
      holding = false;
    }
    return sys.create_temp(p, fd, t);
  }
  int write(int fd, const char* d, size_t n, size_t& w) override { return sys.write(fd, d, n, w); }
  int fsync(int fd) override { return sys.fsync(fd); }
  int close(int fd) override { return sys.close(fd); }
  int rename(const std::string& a, const std::string& b) override { return sys.rename(a, b); }
  int fsync_dir(const std::string& d) override { return sys.fsync_dir(d); }
  int unlink(const std::string& p) override { return sys.unlink(p); }
  int make_dirs(const std::string& d) override { return sys.make_dirs(d); }
};

// With the writer thread, a save hands its text over and returns while the disk is slow: the
// opens meanwhile read nothing, the writes keep their order, of two waiting writes of one file
// only the later is made, and a flush leaves every file as the last save of it wrote it.
TEST_F(StorageTest, InTheBackgroundTheWritesKeepTheirOrderAndTheLatestWins) {
  write("bread.ini", "[sys]\nm=\"1\"\nother=\"x\"\n");
  HeldWrites ops;
  Storage s(dir_.string());
  s.set_file_ops(&ops);
  s.write_in_background();
  const auto save = [&](const char* file, double m) {
    s.open(file);
    s.write_real("sys", "m", m);
    EXPECT_TRUE(s.close());
  };
  save("bread_backup.ini", 1);
  s.flush();
  ops.hold = true;
  save("bread.ini", 2);
  ops.wait_until_holding();  // the write of m = 2 is under way and held
  save("bread.ini", 3);
  save("bread_backup.ini", 3);
  save("bread.ini", 4);  // in place of m = 3, after the backup
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"1\"\nother=\"x\"\n");
  ops.let_go();
  s.flush();
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"4\"\nother=\"x\"\n");
  EXPECT_EQ(read("bread_backup.ini"), "[sys]\nm=\"3\"\n");
  EXPECT_EQ(ops.taken(), (std::vector<std::string>{"read bread_backup.ini", "write bread_backup.ini", "read bread.ini",
                                                   "write bread.ini", "write bread_backup.ini", "write bread.ini"}));
  // Once the writer is done the files are the game's own again: unchanged ones are not read.
  save("bread.ini", 5);
  s.flush();
  EXPECT_EQ(ops.taken(), (std::vector<std::string>{"write bread.ini"}));
  // The storage's end waits for what was handed over.
  save("bread.ini", 6);
  s.set_file_ops(nullptr);
  Storage t(dir_.string());
  t.open("bread.ini");
  EXPECT_EQ(t.read_real("sys", "m", 0), 6);
}

// A write that fails in the background is reported as one in the caller would be, at the next
// open or flush, and the file is read again before the next save; a file too large to read
// whole is refused at once, without reaching the writer.
TEST_F(StorageTest, InTheBackgroundAFailureIsReportedAndTheNextSaveGoesThrough) {
  Storage s(dir_.string());
  s.write_in_background();
  std::vector<std::string> reported;
  s.on_error = [&](const std::string& file, const std::string& cause) { reported.push_back(file + ": " + cause); };
  const auto save = [&](double m) {
    s.open("bread.ini");
    s.write_real("sys", "m", m);
    s.write_real("sys", "bread", 5);
    return s.close();
  };
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(save(1));
  s.flush();
  const std::string before = read("bread.ini");
  s.fail_write_after = 7;  // the disk fills up after 7 bytes
  EXPECT_TRUE(save(2));    // handed over
  s.flush();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("write"), std::string::npos) << reported[0];
  EXPECT_FALSE(s.last_error("bread.ini").empty());
  EXPECT_EQ(read("bread.ini"), before);
  write("bread.ini", "[sys]\nm=\"1\"\nkept=\"y\"\n");  // what is on disk now counts
  EXPECT_TRUE(save(3));
  s.flush();
  EXPECT_TRUE(s.last_error("bread.ini").empty());
  EXPECT_EQ(read("bread.ini"), "[sys]\nm=\"3\"\nkept=\"y\"\nbread=\"5\"\n");
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename(), "bread.ini") << "a temporary was left behind";

  std::string text = "[sys]\nm=\"12\"\n";
  while (text.size() <= kMaxSaveFileBytes) text += "filler" + std::to_string(text.size()) + "=\"1\"\n";
  write("bread.ini", text);
  EXPECT_FALSE(save(4));
  s.flush();
  EXPECT_EQ(read("bread.ini"), text);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("larger than"), std::string::npos) << reported[1];
}

}  // namespace
}  // namespace bungeo
