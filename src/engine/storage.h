#pragma once
// Key-value storage in INI files in the app's private folder. A file is opened, read and written
// in memory, and written back atomically when closed: a crash or a full disk at any moment leaves
// either the old or the new file, never a torn one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bungeo {

class IniDocument {
 public:
  // Lenient: a leading UTF-8 byte-order mark is skipped, lines it cannot read (garbage, no "=",
  // too long) are skipped; of a key given twice in one section the first stands. Linear in the
  // size of the text.
  static IniDocument parse(const std::string& text);
  std::string serialise() const;
  // The same text in pieces, to be joined in order. Each run of keys keeps its text until one of
  // them changes, so that the text of a large file with one changed key costs a few copies of
  // pointers, not a new text (the pieces are never changed once made: they can go to another
  // thread).
  using Piece = std::shared_ptr<const std::string>;
  std::vector<Piece> pieces() const;
  void clear() { *this = IniDocument{}; }
  const std::string* find(const std::string& section, const std::string& key) const;
  bool has_section(const std::string& name) const { return section(name) != nullptr; }
  // Existing keys keep their place; new keys go to the end of their section, in writing order.
  void set(const std::string& section, const std::string& key, const std::string& value);
  // Visits every key as f(section, key, value), in the file's order.
  template <class F>
  void visit(F&& f) const {
    for (const auto& s : sections_)
      for (const auto& [k, v] : s.keys) f(s.name, k, v);
  }

 private:
  static constexpr size_t kKeysPerPiece = 256;
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::unordered_map<std::string, size_t> index;  // key -> its place in `keys`
    mutable std::vector<Piece> text;                // keys [i x kKeysPerPiece, ...): their lines, or none yet
  };
  const Section* section(const std::string& name) const;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> section_index_;
};

// Which version of a file is on disk: it changes whenever the file is replaced or written to.
struct FileId {
  uint64_t device = 0, inode = 0, size = 0, mtime_ns = 0, ctime_ns = 0;
  bool operator==(const FileId&) const = default;
};

// The file operations a save goes through, one call each. The game uses the system's; tests put
// in their own to fail any one of them or to lose power after it. Every call returns 0 or an
// errno value.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // A regular file whole, up to max_bytes; ENOENT when missing, EINVAL when not a regular file
  // (a FIFO or a device would block the start or never end), EFBIG when it is longer than
  // max_bytes (`out` then holds its first max_bytes).
  virtual int read(const std::string& path, size_t max_bytes, std::string& out) = 0;
  // The version of the file now on disk, without reading it. ENOSYS where there is no way to tell:
  // the file is then read at every open.
  virtual int identify(const std::string& /*path*/, FileId& /*id*/) { return ENOSYS; }
  // Where a write of `path` must go: `path` itself, or the file a symbolic link named `path`
  // points to (the link stays a link). An error when the link leads nowhere.
  virtual int resolve(const std::string& path, std::string& target) {
    target = path;
    return 0;
  }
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
// The system's file operations. Creating them sets the file-size-limit signal (SIGXFSZ) to be
// ignored: a save past a size limit then fails like a full disk instead of killing the game.
FileOps& system_file_ops();
// The same, only never forcing a file or a folder to the disk: for runs whose saves are thrown away
// or written again within the second (a replay on the server, the economy runner's whole games).
FileOps& unsynced_file_ops();

// The largest file the storage reads whole; a longer one is read cut and never written over.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;
// Reads a save file as the storage does (non-blocking, regular files only, at most
// kMaxSaveFileBytes): 0 or an errno value, as FileOps::read.
int read_save_file(const std::string& path, std::string& out);

// Called after each file Storage wrote back, once it is in place (after the rename): the browser
// build copies the save folder to the browser's lasting storage from here. None by default.
void set_storage_written_hook(void (*hook)());
// Runs that hook, for files written without a Storage (an imported save).
void storage_written();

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
  explicit Storage(std::string dir);
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  // Waits for the writes handed to the writer thread, if there is one.
  ~Storage();
  const std::string& dir() const { return dir_; }
  void set_dir(std::string dir) {
    flush();
    dir_ = std::move(dir);
    kept_.clear();
  }
  void set_file_ops(FileOps* ops);
  // From now on the files are written by a thread of their own: close() hands the new text over
  // and returns at once, so that the per-second save of a large file costs the caller no write and
  // no fsync. The writes are made in the order handed over, each atomic as write_file_atomic; of
  // two writes of one file still waiting, only the later is made (it holds all the earlier one
  // did). A failure is reported as close() would (stderr, on_error, last_error) at a later open,
  // poll or flush. While the writer is busy, an open of a file the game has read or written uses
  // what it kept without asking the disk; any other file operation waits for the writer first, so
  // that the file operations never run at the same time. For the window only: headless runs, the
  // economy runner and the browser build write in the caller.
  void write_in_background();
  bool writes_in_background() const { return writer_ != nullptr; }
  // Waits until every write handed over is made (or failed), and reports their outcome.
  void flush();
  // Reports the outcome of the writes made since the last call, without waiting.
  void poll();

  void open(const std::string& file);
  double read_real(const std::string& section, const std::string& key, double fallback) const;
  std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) const;
  bool key_exists(const std::string& section, const std::string& key) const;
  // What the open file looked like: whether it holds a NUL byte, and whether it has this section.
  bool holds_nul() const { return cur_ && cur_->nul; }
  size_t open_bytes() const { return cur_ ? cur_->bytes : 0; }
  // Drops everything the open file holds: what is written from now on makes the whole new file.
  void clear();
  bool has_section(const std::string& section) const { return cur_ && cur_->doc.has_section(section); }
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
  // What the game last read from a file or wrote to it, by file. The game is the only writer of
  // its folder (it holds the lock), so a file whose version on disk is still `id` is not read
  // again: a per-second save costs no read and no parse of the whole file.
  struct Kept {
    std::optional<FileId> id;  // none: read the file at the next open
    IniDocument doc;
    bool nul = false;        // the text held a NUL byte
    size_t bytes = 0;        // its length
    std::string read_error;  // the file exists but could not be read whole: never written over
    uint64_t handed = 0;     // the last write handed to the writer thread, by number (0: none)
    bool in_flight = false;  // ... and it is not made yet: `doc` is newer than the disk
  };
  class Writer;
  void report(const std::string& file, bool wrote, const std::string& error);
  void collect();  // the writer's outcomes
  std::string dir_;
  std::string file_;
  bool is_open_ = false;
  bool dirty_ = false;
  Kept* cur_ = nullptr;  // the open file's
  std::map<std::string, Kept> kept_;
  FileOps* ops_ = &system_file_ops();
  std::map<std::string, std::string> last_errors_;  // by file
  std::unique_ptr<Writer> writer_;                  // none: written in close()
  uint64_t handed_ = 0;                             // writes handed over so far
};

}  // namespace bungeo
