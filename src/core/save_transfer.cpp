#include "core/save_transfer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/game_state.h"
#include "core/save.h"
#include "engine/storage.h"

namespace bungeo {

namespace {

constexpr const char* kFiles[] = {kMainFile, kBackupFile};

constexpr const char* kRefused = "저장을 불러오지 못했어요.#";
constexpr const char* kUnchanged = "#지금의 진행은 그대로예요.";
constexpr const char* kEmpty = "빈 파일이에요. 내보낸 저장 파일(.bungeo)을 골라 주세요.";
constexpr const char* kTooLarge = "붕어빵 포장마차의 저장 파일이 아니에요 (파일이 너무 커요).";
constexpr const char* kForeign = "붕어빵 포장마차의 저장 파일이 아니에요.";
constexpr const char* kDamaged = "저장 파일이 손상되었어요. 내보낸 게임에서 다시 내보내 주세요.";
constexpr const char* kNewer = "더 새로운 버전의 게임에서 내보낸 파일이에요. 게임을 업데이트한 뒤 불러와 주세요.";
constexpr const char* kNoProgress = "파일에 진행 기록이 없어요.";
constexpr const char* kWriteFailed = "저장 폴더에 쓰지 못했어요. 저장 공간을 확인해 주세요.";
constexpr const char* kImported = "저장을 불러왔어요.";

ImportResult refused(const char* why, std::string detail) {
  return {false, std::string(kRefused) + why + kUnchanged, std::move(detail)};
}

uint32_t crc32(std::string_view data) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// Over the format, the version and every file's name, length and text, in a fixed order.
std::string checksum(int version, const std::string (&texts)[2]) {
  std::string all = std::string(kTransferFormat) + "\n" + std::to_string(version) + "\n";
  for (size_t i = 0; i < 2; ++i)
    all += std::string(kFiles[i]) + "\n" + std::to_string(texts[i].size()) + "\n" + texts[i] + "\n";
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", crc32(all));
  return hex;
}

// The save reader reads from here: one file's text, and writes that go nowhere (the start
// screen's reader writes its quit flag back in the same open).
class TextFileOps final : public FileOps {
 public:
  explicit TextFileOps(const std::string& text) : text_(text) {}
  int read(const std::string&, size_t max_bytes, std::string& out) override {
    out = text_.substr(0, max_bytes);
    return 0;
  }
  int create_temp(const std::string& path, int& fd, std::string& temp_path) override {
    fd = -1;
    temp_path = path + ".tmp";
    return 0;
  }
  int write(int, const char*, size_t size, size_t& written) override {
    written = size;
    return 0;
  }
  int fsync(int) override { return 0; }
  int close(int) override { return 0; }
  int rename(const std::string&, const std::string&) override { return 0; }
  int fsync_dir(const std::string&) override { return 0; }
  int unlink(const std::string&) override { return 0; }
  int make_dirs(const std::string&) override { return 0; }

 private:
  const std::string& text_;
};

// The main file as the start screen reads it: true when it holds any of the game's keys. It is
// read into a record of its own.
bool holds_progress(const std::string& main_text) {
  TextFileOps ops(main_text);
  Storage s("import");
  s.set_file_ops(&ops);
  Global global;
  s.open(kMainFile);
  bool any = false;
  for (const char* k : {"m", "bread", "mp", "alba", "ch", "time", "ck", "key", "check"})
    any = any || s.key_exists(kSaveSection, k);
  s.close();
  if (any) load_main(s, global);  // every value as the start screen reads it
  return any;
}

}  // namespace

bool export_saves(const std::string& dir, std::string& out, std::string& error) {
  std::string texts[2];
  for (size_t i = 0; i < 2; ++i) {
    const int err = read_save_file(dir + "/" + kFiles[i], texts[i]);
    if (err == ENOENT) {
      texts[i].clear();
    } else if (err != 0) {
      error = std::string("cannot read ") + kFiles[i] + ": " + std::strerror(err);
      return false;
    }
  }
  if (!holds_progress(texts[0])) {
    error = std::string("no saved game in ") + dir;
    return false;
  }
  // The format first, so that even the start of a cut file says whose it is.
  nlohmann::ordered_json j = {
      {"format", kTransferFormat}, {"version", kTransferVersion}, {"files", nlohmann::ordered_json::object()}};
  for (size_t i = 0; i < 2; ++i) j["files"][kFiles[i]] = texts[i];
  // A hand-edited file may hold bytes that are not UTF-8: JSON carries them as U+FFFD, and the
  // checksum covers the texts as they will be read back.
  const auto back = nlohmann::ordered_json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  for (size_t i = 0; i < 2; ++i) texts[i] = back["files"][kFiles[i]].get<std::string>();
  j["files"] = back["files"];
  j["checksum"] = checksum(kTransferVersion, texts);
  out = j.dump(1) + "\n";
  if (out.size() > kTransferMaxBytes) {
    error = "the save files are far larger than any the game writes; not exported";
    return false;
  }
  return true;
}

ImportResult check_import(const std::string& text) {
  if (text.empty()) return refused(kEmpty, "the file is empty");
  if (text.size() > kTransferMaxBytes)
    return refused(kTooLarge, "larger than " + std::to_string(kTransferMaxBytes) + " bytes: not a save export");
  const bool names_us = text.find(std::string("\"") + kTransferFormat + "\"") != std::string::npos;
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (names_us) return refused(kDamaged, "the file is cut short or damaged (not whole JSON)");
    return refused(kForeign, "not a save export of this game");
  }
  const auto format = j.find("format");
  if (format == j.end() || !format->is_string() || *format != kTransferFormat)
    return refused(kForeign, "not a save export of this game (no \"format\": \"bungeo-save\")");
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version < 1)
    return refused(kDamaged, "the format version is missing or wrong");
  if (*version > kTransferVersion)
    return refused(kNewer, "written by a newer game (format version " + std::to_string(version->get<long long>()) +
                               ", this game reads " + std::to_string(kTransferVersion) + ")");
  const auto files = j.find("files");
  const auto sum = j.find("checksum");
  if (files == j.end() || !files->is_object() || sum == j.end() || !sum->is_string())
    return refused(kDamaged, "the save files or the checksum are missing");
  std::string texts[2];
  for (size_t i = 0; i < 2; ++i) {
    const auto f = files->find(kFiles[i]);
    if (f == files->end() || !f->is_string()) return refused(kDamaged, std::string(kFiles[i]) + " is missing");
    texts[i] = f->get<std::string>();
  }
  if (checksum(version->get<int>(), texts) != sum->get<std::string>())
    return refused(kDamaged, "the checksum does not match: the file was changed or damaged");
  if (!holds_progress(texts[0])) return refused(kNoProgress, "bread.ini holds none of the game's keys");
  return {true, kImported, "the save export is whole"};
}

ImportResult import_saves(const std::string& dir, const std::string& text) {
  ImportResult r = check_import(text);
  if (!r.ok) return r;
  const auto j = nlohmann::json::parse(text);
  // The current files first, beside the new ones; a file that is not there leaves no copy (an
  // older copy would be put back as if it were this one).
  std::string kept[2];
  bool had[2] = {false, false};
  for (size_t i = 0; i < 2; ++i) {
    const std::string path = dir + "/" + kFiles[i];
    const int err = read_save_file(path, kept[i]);
    std::string error;
    if (err == 0) {
      had[i] = true;
      error = write_file_atomic(path + kBeforeImportSuffix, kept[i]);
    } else if (err == ENOENT) {
      const int gone = system_file_ops().unlink(path + kBeforeImportSuffix);
      if (gone != 0 && gone != ENOENT) error = std::string("remove: ") + std::strerror(gone);
    } else {
      error = std::string("read: ") + std::strerror(err);
    }
    if (!error.empty()) return refused(kWriteFailed, std::string(path).append(": ").append(error));
  }
  // The backup, then the main file: a start between the two still finds the old main file.
  for (const char* file : {kBackupFile, kMainFile}) {
    const std::string path = dir + "/" + file;
    const std::string data = j["files"][file].get<std::string>();
    std::string error;
    if (data.empty()) {
      const int gone = system_file_ops().unlink(path);
      if (gone != 0 && gone != ENOENT) error = std::string("remove: ") + std::strerror(gone);
    } else {
      error = write_file_atomic(path, data);
    }
    if (!error.empty()) {
      // Put back what was replaced already, so that the two files still belong together.
      const std::string backup = dir + "/" + kBackupFile;
      if (std::strcmp(file, kMainFile) == 0) {
        if (had[1])
          write_file_atomic(backup, kept[1]);
        else
          system_file_ops().unlink(backup);
      }
      return refused(kWriteFailed, std::string(path).append(": ").append(error));
    }
  }
  storage_written();
  return r;
}

bool read_transfer_file(const std::string& path, std::string& out, std::string& error) {
  // A longer file comes back cut to one byte over the limit, which the check then refuses.
  const int err = system_file_ops().read(path, kTransferMaxBytes + 1, out);
  if (err == 0 || err == EFBIG) return true;
  error = path + ": " + (err == EINVAL ? std::string("not a regular file") : std::strerror(err));
  return false;
}

}  // namespace bungeo
