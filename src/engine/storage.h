#pragma once
// Key-value storage in INI files in the app's private folder. A file is opened, read and written
// in memory, and written back atomically when closed: a crash or a full disk at any moment leaves
// either the old or the new file, never a torn one.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bungeo {

class IniDocument {
 public:
  // Lenient: lines it cannot read (garbage, no "=", too long) are skipped; of a key given twice
  // in one section the first stands. Linear in the size of the text.
  static IniDocument parse(const std::string& text);
  std::string serialise() const;
  const std::string* find(const std::string& section, const std::string& key) const;
  // Existing keys keep their place; new keys go to the end of their section, in writing order.
  void set(const std::string& section, const std::string& key, const std::string& value);
  // Visits every key as f(section, key, value), in the file's order.
  template <class F>
  void visit(F&& f) const {
    for (const auto& s : sections_)
      for (const auto& [k, v] : s.keys) f(s.name, k, v);
  }

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::unordered_map<std::string, size_t> index;  // key -> its place in `keys`
  };
  const Section* section(const std::string& name) const;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> section_index_;
};

// The file operations a save goes through, one call each. The game uses the system's; tests put
// in their own to fail any one of them or to lose power after it. Every call returns 0 or an
// errno value.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // A regular file whole, up to max_bytes; ENOENT when missing, EINVAL when not a regular file
  // (a FIFO or a device would block the start or never end).
  virtual int read(const std::string& path, size_t max_bytes, std::string& out) = 0;
  // A new temporary file of its own beside `path` (never one another writer has open).
  virtual int create_temp(const std::string& path, int& fd, std::string& temp_path) = 0;
  virtual int write(int fd, const char* data, size_t size, size_t& written) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int fsync_dir(const std::string& dir) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The folder and its parents, when missing.
  virtual int make_dirs(const std::string& dir) = 0;
};
FileOps& system_file_ops();

// Called after each file Storage wrote back, once it is in place (after the rename): the browser
// build copies the save folder to the browser's lasting storage from here. None by default.
void set_storage_written_hook(void (*hook)());

// Writes a whole file atomically: its own temporary file in the same folder, write, fsync, close,
// rename, fsync of the folder. On failure the previous file is untouched, no temporary is left
// behind where it can be removed, and the cause comes back as a short text ("" on success).
std::string write_file_atomic(const std::string& path, const std::string& data, FileOps& ops,
                              std::optional<size_t> fail_after = std::nullopt);
std::string write_file_atomic(const std::string& path, const std::string& data,
                              std::optional<size_t> fail_after = std::nullopt);

// The temporary files of writes that a crash cut short are named after their file; this removes
// them. Only the game holding the folder's lock may call it.
void remove_stale_temps(const std::string& dir);

// One game at a time on a save folder: two would each write over what the other saved. Held for
// the life of the object (an advisory lock, released by the system if the game dies).
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  // Creates the folder when missing. False with a line for the player when another game holds
  // it or the folder cannot be used.
  bool acquire(const std::string& dir, std::string& error);
  bool busy = false;  // the last acquire failed because another game holds the folder

 private:
  int fd_ = -1;
};

class Storage {
 public:
  explicit Storage(std::string dir) : dir_(std::move(dir)) {}
  const std::string& dir() const { return dir_; }
  void set_dir(std::string dir) { dir_ = std::move(dir); }
  void set_file_ops(FileOps* ops) { ops_ = ops ? ops : &system_file_ops(); }

  void open(const std::string& file);
  double read_real(const std::string& section, const std::string& key, double fallback) const;
  std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) const;
  bool key_exists(const std::string& section, const std::string& key) const;
  // A value that is NaN or infinite is never written; the key keeps what it had.
  void write_real(const std::string& section, const std::string& key, double value);
  void write_string(const std::string& section, const std::string& key, const std::string& value);
  // Writes the file back when it changed; false when the write failed (the old file then stays,
  // and the next write tries again).
  bool close();

  // The cause of the last failed write of a file, "" once a write of it has gone through again.
  std::string last_error(const std::string& file) const {
    auto it = last_errors_.find(file);
    return it == last_errors_.end() ? "" : it->second;
  }

  // Reports each open and close as a short text (the headless backend records them).
  std::function<void(const std::string&)> on_call;
  // A failed save, reported for the first failure and again each time the cause changes (a line
  // on stderr comes with it), so that a player never loses progress unseen.
  std::function<void(const std::string& file, const std::string& cause)> on_error;
  // For tests: the next write stops with a failure after this many bytes, as a full disk would.
  std::optional<size_t> fail_write_after;

 private:
  std::string dir_;
  std::string file_;
  bool is_open_ = false;
  bool dirty_ = false;
  IniDocument doc_;
  FileOps* ops_ = &system_file_ops();
  std::map<std::string, std::string> last_errors_;  // by file
  std::string read_error_;                          // the open file exists but could not be read
};

}  // namespace bungeo
