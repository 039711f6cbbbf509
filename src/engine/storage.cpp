#include "engine/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/reals.h"

namespace bungeo {

namespace {
// Our save files are a few hundred bytes; anything far larger is not ours to read whole.
constexpr size_t kMaxFileBytes = kMaxSaveFileBytes;
constexpr size_t kMaxLineBytes = 4096;
// A write's temporary file: the file's name, this, and six letters of its own.
constexpr const char* kTempInfix = ".tmp.";

std::string_view trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

void (*written_hook)() = nullptr;

std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

std::string cause(const char* step, int err) { return std::string(step) + ": " + std::strerror(err); }

std::string parent_of(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

class SystemFileOps final : public FileOps {
 public:
  SystemFileOps() {
    // Past a file-size limit (ulimit -f) a write fails with EFBIG, reported like a full disk,
    // instead of the signal ending the game in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  int read(const std::string& path, size_t max_bytes, std::string& out) override {
    out.clear();
    // Non-blocking, so that opening a FIFO never waits for a writer; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return EINVAL;
    }
    // Sized to the file (one byte more tells a file that grew past the limit), never to the limit.
    const size_t want = std::min(static_cast<size_t>(std::max<off_t>(st.st_size, 0)), max_bytes) + 1;
    out.resize(want);
    size_t got = 0;
    int err = 0;
    for (;;) {
      if (got == out.size()) {
        if (out.size() > max_bytes) break;
        out.resize(std::min(out.size() * 2, max_bytes + 1));
      }
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) err = errno;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (err == 0 && got > max_bytes) {
      out.resize(max_bytes);
      return EFBIG;
    }
    out.resize(got);
    return err;
  }
  int identify(const std::string& path, FileId& id) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<uint64_t>(st.st_size);
    id.mtime_ns = static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000U + static_cast<uint64_t>(st.st_mtim.tv_nsec);
    id.ctime_ns = static_cast<uint64_t>(st.st_ctim.tv_sec) * 1000000000U + static_cast<uint64_t>(st.st_ctim.tv_nsec);
    return 0;
  }
  int resolve(const std::string& path, std::string& target) override {
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    // A link: the file it leads to is replaced (in its own folder), and the link stays.
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::canonical(path, ec);
    if (ec) return ec.value();
    target = to.string();
    return 0;
  }
  int create_temp(const std::string& path, int& fd, std::string& temp_path) override {
    temp_path = path + kTempInfix + "XXXXXX";
    fd = ::mkostemp(temp_path.data(), O_CLOEXEC);
    return fd < 0 ? errno : 0;
  }
  int write(int fd, const char* data, size_t size, size_t& written) override {
    for (;;) {
      const ssize_t n = ::write(fd, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      written = static_cast<size_t>(n);
      return 0;
    }
  }
  int fsync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
  // A failed close may mean the data never reached the disk (NFS, quota): it counts as a failure.
  int close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }
  int rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  int fsync_dir(const std::string& dir) override {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = ::fsync(dfd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder at all; that is no lost save.
    if (err == EINVAL || err == ENOTSUP) err = 0;
    ::close(dfd);
    return err;
  }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
  int make_dirs(const std::string& dir) override {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec.value();
  }
};
}  // namespace

FileOps& system_file_ops() {
  static SystemFileOps ops;
  return ops;
}

namespace {
class UnsyncedFileOps final : public FileOps {
 public:
  int read(const std::string& path, size_t max_bytes, std::string& out) override {
    return sys_.read(path, max_bytes, out);
  }
  int create_temp(const std::string& path, int& fd, std::string& temp_path) override {
    return sys_.create_temp(path, fd, temp_path);
  }
  int write(int fd, const char* data, size_t size, size_t& written) override {
    return sys_.write(fd, data, size, written);
  }
  int fsync(int /*fd*/) override { return 0; }
  int close(int fd) override { return sys_.close(fd); }
  int rename(const std::string& from, const std::string& to) override { return sys_.rename(from, to); }
  int fsync_dir(const std::string& /*dir*/) override { return 0; }
  int unlink(const std::string& path) override { return sys_.unlink(path); }
  int make_dirs(const std::string& dir) override { return sys_.make_dirs(dir); }

 private:
  FileOps& sys_ = system_file_ops();
};
}  // namespace

FileOps& unsynced_file_ops() {
  static UnsyncedFileOps ops;
  return ops;
}

int read_save_file(const std::string& path, std::string& out) {
  return system_file_ops().read(path, kMaxFileBytes, out);
}

IniDocument IniDocument::parse(const std::string& text) {
  IniDocument doc;
  std::string section;
  const std::string_view all(text);
  // A byte-order mark, as some editors write it, is no part of the first line.
  size_t pos = all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    const size_t len = end - pos;
    if (len <= kMaxLineBytes) {
      const std::string_view line = trim(all.substr(pos, len));
      if (!line.empty() && line[0] == '[' && line.back() == ']') {
        section = std::string(trim(line.substr(1, line.size() - 2)));
      } else if (!line.empty() && line[0] != ';' && line[0] != '#') {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) {
          const std::string key(trim(line.substr(0, eq)));
          const std::string_view value = unquote(trim(line.substr(eq + 1)));
          // Measured as it is written back (key="value"), so that what is kept reads back too.
          const bool fits = key.size() + value.size() + 3 <= kMaxLineBytes;
          if (!key.empty() && fits && doc.find(section, key) == nullptr) doc.set(section, key, std::string(value));
        }
      }
    }
    pos = end + 1;
  }
  return doc;
}

std::string IniDocument::serialise() const {
  const std::vector<Piece> all = pieces();
  size_t bytes = 0;
  for (const Piece& p : all) bytes += p->size();
  std::string out;
  out.reserve(bytes);
  for (const Piece& p : all) out += *p;
  return out;
}

std::vector<IniDocument::Piece> IniDocument::pieces() const {
  std::vector<Piece> out;
  bool first = true;
  for (const auto& s : sections_) {
    out.push_back(std::make_shared<const std::string>((first ? "[" : "\n[") + s.name + "]\n"));
    first = false;
    const size_t n = (s.keys.size() + kKeysPerPiece - 1) / kKeysPerPiece;
    s.text.resize(n);
    for (size_t i = 0; i < n; ++i) {
      if (!s.text[i]) {
        const size_t from = i * kKeysPerPiece, to = std::min(s.keys.size(), from + kKeysPerPiece);
        size_t bytes = 0;
        for (size_t k = from; k < to; ++k) bytes += s.keys[k].first.size() + s.keys[k].second.size() + 4;
        std::string lines;
        lines.reserve(bytes);
        for (size_t k = from; k < to; ++k) {
          lines += s.keys[k].first;
          lines += "=\"";
          lines += s.keys[k].second;
          lines += "\"\n";
        }
        s.text[i] = std::make_shared<const std::string>(std::move(lines));
      }
      out.push_back(s.text[i]);
    }
  }
  return out;
}

const IniDocument::Section* IniDocument::section(const std::string& name) const {
  auto it = section_index_.find(name);
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniDocument::find(const std::string& section_name, const std::string& key) const {
  const Section* s = section(section_name);
  if (!s) return nullptr;
  auto it = s->index.find(key);
  return it == s->index.end() ? nullptr : &s->keys[it->second].second;
}

void IniDocument::set(const std::string& section_name, const std::string& key, const std::string& value) {
  auto [sit, new_section] = section_index_.try_emplace(section_name, sections_.size());
  if (new_section) sections_.push_back({section_name, {}, {}, {}});
  Section& s = sections_[sit->second];
  auto [kit, new_key] = s.index.try_emplace(key, s.keys.size());
  if (new_key) {
    s.keys.emplace_back(key, value);
  } else {
    s.keys[kit->second].second = value;
  }
  if (const size_t piece = kit->second / kKeysPerPiece; piece < s.text.size()) s.text[piece].reset();
}

// The writer thread: a queue of whole files to write, in order. The thread owns the file
// operations while it has work; the caller's thread touches them only once it is idle.
class Storage::Writer {
 public:
  struct Job {
    std::string file, dir;
    std::vector<IniDocument::Piece> text;
    uint64_t number = 0;
    std::optional<size_t> fail_after;
  };
  struct Outcome {
    std::string file;
    uint64_t number = 0;
    std::string error;
    std::optional<FileId> id;  // the file's version once written
  };

  explicit Writer(FileOps& ops) : ops_(ops), thread_([this] { run(); }) {}
  ~Writer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();  // what is queued is written first
  }
  // A waiting write of the same file is dropped: the new text holds all it did.
  void hand_over(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->file == job.file && it->dir == job.dir) {
          queue_.erase(it);
          break;
        }
      queue_.push_back(std::move(job));
    }
    wake_.notify_all();
  }
  bool busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return working_ || !queue_.empty();
  }
  void wait_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !working_ && queue_.empty(); });
  }
  std::vector<Outcome> take_outcomes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcomes_, {});
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with nothing left to write
      Job job = std::move(queue_.front());
      queue_.pop_front();
      working_ = true;
      lock.unlock();
      Outcome done{job.file, job.number, write(job), std::nullopt};
      FileId id;
      if (done.error.empty() && ops_.identify(job.dir + "/" + job.file, id) == 0) done.id = id;
      lock.lock();
      outcomes_.push_back(std::move(done));
      working_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }
  std::string write(const Job& job) {
    const std::string path = job.dir + "/" + job.file;
    ops_.make_dirs(job.dir);  // a failure shows in the write that follows
    std::string target;
    if (int err = ops_.resolve(path, target)) return cause("follow the link", err);
    joined_.clear();
    for (const IniDocument::Piece& p : job.text) joined_ += *p;
    return write_file_atomic(target, joined_, ops_, job.fail_after);
  }

  FileOps& ops_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::vector<Outcome> outcomes_;
  std::string joined_;  // the text of the write under way (the writer's own)
  bool working_ = false, stop_ = false;
  std::thread thread_;  // last: started once the rest is made
};

Storage::Storage(std::string dir) : dir_(std::move(dir)) {}

Storage::~Storage() {
  flush();
  writer_.reset();
}

void Storage::set_file_ops(FileOps* ops) {
  const bool background = writer_ != nullptr;
  flush();
  writer_.reset();
  ops_ = ops ? ops : &system_file_ops();
  kept_.clear();
  if (background) write_in_background();
}

void Storage::write_in_background() {
  if (!writer_) writer_ = std::make_unique<Writer>(*ops_);
}

void Storage::flush() {
  if (!writer_) return;
  writer_->wait_idle();
  collect();
}

void Storage::poll() {
  if (writer_) collect();
}

void Storage::collect() {
  for (Writer::Outcome& o : writer_->take_outcomes()) {
    auto it = kept_.find(o.file);
    const bool ok = o.error.empty();
    if (it != kept_.end() && it->second.handed == o.number) {
      // The last write handed over: the disk now holds what is kept, or, after a failure,
      // nobody knows what it holds, so it is read again at the next open.
      it->second.in_flight = false;
      it->second.id = ok ? o.id : std::nullopt;
    }
    report(o.file, true, o.error);
  }
}

void Storage::open(const std::string& file) {
  if (is_open_) close();
  if (writer_) collect();
  file_ = file;
  is_open_ = true;
  dirty_ = false;
  const std::string path = dir_ + "/" + file;
  Kept& kept = kept_[file];
  cur_ = &kept;
  if (writer_ && (kept.in_flight || kept.id) && writer_->busy()) {
    // Ours and kept; the disk is the writer's until it is done.
    if (on_call) on_call("ini.open " + file);
    return;
  }
  if (writer_) flush();
  FileId id;
  const bool known = ops_->identify(path, id) == 0;
  if (!(known && kept.id && *kept.id == id)) {
    // Missing or not a regular file: it reads as empty, and every key as its default. A file that
    // is there but cannot be read (an I/O error, no permission) reads as empty too, and one longer
    // than the reader takes reads cut at its last whole line; neither is ever written over: what
    // it holds may come back.
    std::string text;
    kept.read_error.clear();
    const int err = ops_->read(path, kMaxFileBytes, text);
    if (err == EFBIG) {
      kept.read_error = "read: the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
      text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    } else if (err != 0) {
      text.clear();
      if (err != ENOENT && err != EINVAL) kept.read_error = cause("read", err);
    }
    kept.nul = text.find('\0') != std::string::npos;
    kept.bytes = text.size();
    kept.doc = IniDocument::parse(text);
    // A file that could not be read is read again next time; a missing one has nothing to keep.
    const bool keep = known && (err == 0 || err == EFBIG);
    kept.id = keep ? std::optional<FileId>(id) : std::nullopt;
  }
  if (on_call) on_call("ini.open " + file);
}

double Storage::read_real(const std::string& section, const std::string& key, double fallback) const {
  const std::string* v = cur_ ? cur_->doc.find(section, key) : nullptr;
  double out = fallback;
  if (v && parse_real(*v, out)) return out;
  return fallback;
}

std::string Storage::read_string(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
  const std::string* v = cur_ ? cur_->doc.find(section, key) : nullptr;
  return v ? *v : fallback;
}

bool Storage::key_exists(const std::string& section, const std::string& key) const {
  return cur_ && cur_->doc.find(section, key) != nullptr;
}

void Storage::clear() {
  if (!cur_) return;
  cur_->doc.clear();
  dirty_ = true;
}

void Storage::write_real(const std::string& section, const std::string& key, double value) {
  if (!std::isfinite(value)) return;
  write_string(section, key, exact_text(value));
}

void Storage::write_string(const std::string& section, const std::string& key, const std::string& value) {
  if (!cur_) return;
  std::string clean;
  for (char c : value)
    if (c != '\n' && c != '\r' && c != '"') clean += c;
  const std::string* old = cur_->doc.find(section, key);
  if (old && *old == clean) return;
  cur_->doc.set(section, key, clean);
  dirty_ = true;
}

bool Storage::close() {
  if (!is_open_) return true;
  is_open_ = false;
  Kept& kept = *cur_;
  cur_ = nullptr;
  std::string error;
  const bool wrote = dirty_;
  const std::string path = dir_ + "/" + file_;
  if (dirty_ && kept.read_error.empty() && writer_) {
    // The text in pieces, most of them unchanged since the last save: no new text is made here.
    std::vector<IniDocument::Piece> pieces = kept.doc.pieces();
    kept.nul = false;
    kept.bytes = 0;
    for (const IniDocument::Piece& p : pieces) {
      kept.nul = kept.nul || p->find('\0') != std::string::npos;
      kept.bytes += p->size();
    }
    kept.handed = ++handed_;
    kept.in_flight = true;
    writer_->hand_over({file_, dir_, std::move(pieces), kept.handed, fail_write_after});
    fail_write_after.reset();
    dirty_ = false;
    if (on_call) on_call("ini.close " + file_);
    return true;
  }
  const std::string text = dirty_ ? kept.doc.serialise() : std::string();
  if (dirty_ && !kept.read_error.empty()) {
    error = kept.read_error;
  } else if (dirty_) {
    ops_->make_dirs(dir_);  // a failure shows in the write that follows
    std::string target;
    if (int err = ops_->resolve(path, target)) {
      error = cause("follow the link", err);
    } else {
      error = write_file_atomic(target, text, *ops_, fail_write_after);
    }
  }
  fail_write_after.reset();
  dirty_ = false;
  const bool ok = error.empty();
  if (wrote) {
    // What is kept is what is on disk now; after a failed write nobody knows, so read it again.
    FileId id;
    if (ok) {
      kept.id = ops_->identify(path, id) == 0 ? std::optional<FileId>(id) : std::nullopt;
      kept.nul = text.find('\0') != std::string::npos;
      kept.bytes = text.size();
    } else if (!kept.in_flight) {
      kept_.erase(file_);
    }
  }
  report(file_, wrote, error);
  if (on_call) on_call("ini.close " + file_ + (ok ? "" : " failed"));
  return ok;
}

void Storage::report(const std::string& file, bool wrote, const std::string& error) {
  const bool ok = error.empty();
  if (ok && wrote && written_hook) written_hook();
  if (ok) {
    if (wrote) last_errors_.erase(file);
  } else if (std::string& last = last_errors_[file]; error != last) {
    // The old file stays, but what was played since the last good save is not on disk yet:
    // say so once for each cause, and try again at the next write.
    last = error;
    std::fprintf(stderr, "bungeo: could not save %s/%s (%s); the game plays on and tries again\n", dir_.c_str(),
                 file.c_str(), error.c_str());
    if (on_error) on_error(file, error);
  }
}

void set_storage_written_hook(void (*hook)()) { written_hook = hook; }

void storage_written() {
  if (written_hook) written_hook();
}

std::string write_file_atomic(const std::string& path, const std::string& data, std::optional<size_t> fail_after) {
  return write_file_atomic(path, data, system_file_ops(), fail_after);
}

std::string write_file_atomic(const std::string& path, const std::string& data, FileOps& ops,
                              std::optional<size_t> fail_after) {
  int fd = -1;
  std::string tmp;
  if (int err = ops.create_temp(path, fd, tmp)) return cause("create", err);
  const size_t limit = fail_after ? std::min(*fail_after, data.size()) : data.size();
  size_t done = 0;
  std::string error;
  while (done < limit) {
    size_t n = 0;
    if (int err = ops.write(fd, data.data() + done, limit - done, n)) {
      error = cause("write", err);
      break;
    }
    if (n == 0) {
      error = cause("write", ENOSPC);
      break;
    }
    done += n;
  }
  if (error.empty() && fail_after) error = cause("write", ENOSPC);
  if (error.empty())
    if (int err = ops.fsync(fd)) error = cause("fsync", err);
  if (int err = ops.close(fd); err && error.empty()) error = cause("close", err);
  if (error.empty())
    if (int err = ops.rename(tmp, path)) error = cause("rename", err);
  if (!error.empty()) {
    ops.unlink(tmp);
    return error;
  }
  // The new name is not durable until the folder is: a power cut could otherwise bring back the
  // old file, or none, after the game said it saved.
  if (int err = ops.fsync_dir(parent_of(path))) return cause("fsync folder", err);
  return "";
}

void remove_stale_temps(const std::string& dir) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Ours ("bread.ini.tmp.Ab12Cd", and the fixed "bread.ini.tmp" of older builds), and files only.
    const std::string_view tail = ".ini.tmp";
    const bool ours = name.find(".ini.tmp.") != std::string::npos ||
                      (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0);
    if (!ours) continue;
    if (it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::acquire(const std::string& dir, std::string& error) {
  busy = false;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The folder itself carries the lock: no file of ours is left behind, and the system drops
  // the lock when the game ends however it ends.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot use the save folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    busy = err == EWOULDBLOCK;
    error = err == EWOULDBLOCK ? "another game is already running on the save folder " + dir +
                                     "; close it first (this one stops without saving)"
                               : "cannot lock the save folder " + dir + ": " + std::strerror(err);
    return false;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace bungeo
