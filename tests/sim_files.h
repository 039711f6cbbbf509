#pragma once
// A file system in memory behind the storage's file seam, for the crash-point tests and the fuzz
// target. It keeps two views: what the running game sees, and what a power cut would leave (file
// contents as of their last fsync, names as of the folder's last fsync). Any one operation can be
// made to fail, or the power to go after the k-th.
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage.h"

namespace bungeo::test {

class SimFiles final : public FileOps {
 public:
  struct Inode {
    std::string data;      // what the game reads
    std::string synced;    // what survives a power cut
    uint64_t version = 0;  // bumped by every write, for the storage's kept copy
    uint64_t serial = next_serial();
  };
  static uint64_t next_serial() {
    static uint64_t n = 0;
    return ++n;
  }
  using Names = std::map<std::string, std::shared_ptr<Inode>>;

  enum class Fault { kNone, kFail, kPowerCut };
  // kFail: operation number `at` (1-based) fails with EIO, the rest go through.
  // kPowerCut: the power goes right after operation `at`; nothing later happens.
  void arm(Fault f, int at) {
    fault_ = f;
    at_ = at;
    count_ = 0;
  }
  int count() const { return count_; }
  bool dead() const { return fault_ == Fault::kPowerCut && count_ >= at_; }

  // Files as they stand now, made durable (the state before a scenario).
  void put(const std::string& path, const std::string& text) {
    auto n = std::make_shared<Inode>(Inode{text, text});
    live_[path] = n;
    durable_[path] = n;
  }
  std::optional<std::string> get(const std::string& path) const {
    auto it = live_.find(path);
    if (it == live_.end()) return std::nullopt;
    return it->second->data;
  }
  // The machine comes back after the power cut: only what was synced is there, and the
  // operations work again.
  void power_back() {
    Names names;
    for (auto& [name, inode] : durable_) names[name] = std::make_shared<Inode>(Inode{inode->synced, inode->synced});
    live_ = names;
    durable_ = names;
    fds_.clear();
    fault_ = Fault::kNone;
  }
  // A copy with the same files, durable, and no fault armed.
  SimFiles copy() const {
    SimFiles out;
    for (auto& [name, inode] : live_) out.put(name, inode->data);
    return out;
  }
  const Names& names() const { return live_; }

  int read(const std::string& path, size_t max_bytes, std::string& out) override {
    if (int e = step()) return e;
    auto it = live_.find(path);
    if (it == live_.end()) return ENOENT;
    out = it->second->data.substr(0, max_bytes);
    return 0;
  }
  // A file's version: which inode the name holds, and how often it was written. Not an operation
  // of its own (a stat neither fails nor counts as a cut point).
  int identify(const std::string& path, FileId& id) override {
    if (dead()) return EIO;
    auto it = live_.find(path);
    if (it == live_.end()) return ENOENT;
    id = FileId{0, it->second->serial, it->second->data.size(), it->second->version, 0};
    return 0;
  }
  int create_temp(const std::string& path, int& fd, std::string& temp_path) override {
    if (int e = step()) return e;
    temp_path = path + ".tmp." + std::to_string(++temps_);
    auto n = std::make_shared<Inode>();
    live_[temp_path] = n;
    fd = next_fd_++;
    fds_[fd] = n;
    return 0;
  }
  int write(int fd, const char* data, size_t size, size_t& written) override {
    if (int e = step()) return e;
    auto it = fds_.find(fd);
    if (it == fds_.end()) return EBADF;
    it->second->data.append(data, size);
    ++it->second->version;
    written = size;
    return 0;
  }
  int fsync(int fd) override {
    if (int e = step()) return e;
    auto it = fds_.find(fd);
    if (it == fds_.end()) return EBADF;
    it->second->synced = it->second->data;
    return 0;
  }
  int close(int fd) override {
    const int e = step();
    fds_.erase(fd);  // closed even when the close reports an error
    return e;
  }
  int rename(const std::string& from, const std::string& to) override {
    if (int e = step()) return e;
    auto it = live_.find(from);
    if (it == live_.end()) return ENOENT;
    live_[to] = it->second;
    live_.erase(from);
    return 0;
  }
  int fsync_dir(const std::string&) override {
    if (int e = step()) return e;
    durable_ = live_;
    return 0;
  }
  int unlink(const std::string& path) override {
    if (int e = step()) return e;
    return live_.erase(path) ? 0 : ENOENT;
  }
  int make_dirs(const std::string&) override { return dead() ? EIO : 0; }

 private:
  int step() {
    if (dead()) return EIO;
    ++count_;
    if (fault_ == Fault::kFail && count_ == at_) return EIO;
    return 0;
  }

  Names live_, durable_;
  std::map<int, std::shared_ptr<Inode>> fds_;
  int next_fd_ = 3;
  int temps_ = 0;
  Fault fault_ = Fault::kNone;
  int at_ = 0;
  int count_ = 0;
};

}  // namespace bungeo::test
