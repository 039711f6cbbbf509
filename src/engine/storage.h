#pragma once
// Key-value storage in INI files in the app's private folder. A file is opened, read and written
// in memory, and written back atomically when closed: a crash or a full disk at any moment leaves
// either the old or the new file, never a torn one.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bungeo {

class IniDocument {
 public:
  // Lenient: lines it cannot read (garbage, no "=", too long) are skipped.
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
  };
  std::vector<Section> sections_;
};

class Storage {
 public:
  explicit Storage(std::string dir) : dir_(std::move(dir)) {}
  const std::string& dir() const { return dir_; }
  void set_dir(std::string dir) { dir_ = std::move(dir); }

  void open(const std::string& file);
  double read_real(const std::string& section, const std::string& key, double fallback) const;
  std::string read_string(const std::string& section, const std::string& key,
                          const std::string& fallback) const;
  bool key_exists(const std::string& section, const std::string& key) const;
  // A value that is NaN or infinite is never written; the key keeps what it had.
  void write_real(const std::string& section, const std::string& key, double value);
  void write_string(const std::string& section, const std::string& key, const std::string& value);
  // Writes the file back when it changed; false when the write failed (the old file then stays).
  bool close();

  // Reports each open and close as a short text (the headless backend records them).
  std::function<void(const std::string&)> on_call;
  // For tests: the next write stops with a failure after this many bytes, as a full disk would.
  std::optional<size_t> fail_write_after;

 private:
  std::string dir_;
  std::string file_;
  bool is_open_ = false;
  bool dirty_ = false;
  IniDocument doc_;
};

// Writes a whole file atomically: temporary file in the same folder, flush, fsync, rename, fsync
// of the folder. On failure the previous file is untouched and no temporary is left behind.
bool write_file_atomic(const std::string& path, const std::string& data,
                       std::optional<size_t> fail_after = std::nullopt);

}  // namespace bungeo
