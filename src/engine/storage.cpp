#include "engine/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/reals.h"

namespace bungeo {

namespace {
// Our save files are a few hundred bytes; anything far larger is not ours to read whole.
constexpr std::streamsize kMaxFileBytes = 1 << 20;
constexpr size_t kMaxLineBytes = 4096;

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string unquote(const std::string& v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}
}  // namespace

IniDocument IniDocument::parse(const std::string& text) {
  IniDocument doc;
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const size_t len = end - pos;
    if (len <= kMaxLineBytes) {
      std::string line = trim(text.substr(pos, len));
      if (!line.empty() && line[0] == '[' && line.back() == ']') {
        section = trim(line.substr(1, line.size() - 2));
      } else if (!line.empty() && line[0] != ';' && line[0] != '#') {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) {
          const std::string key = trim(line.substr(0, eq));
          if (!key.empty() && doc.find(section, key) == nullptr)
            doc.set(section, key, unquote(trim(line.substr(eq + 1))));
        }
      }
    }
    pos = end + 1;
  }
  return doc;
}

std::string IniDocument::serialise() const {
  std::string out;
  for (const auto& s : sections_) {
    if (!out.empty()) out += '\n';
    out += '[' + s.name + "]\n";
    for (const auto& [k, v] : s.keys) out.append(k).append("=\"").append(v).append("\"\n");
  }
  return out;
}

const std::string* IniDocument::find(const std::string& section, const std::string& key) const {
  for (const auto& s : sections_)
    if (s.name == section)
      for (const auto& kv : s.keys)
        if (kv.first == key) return &kv.second;
  return nullptr;
}

void IniDocument::set(const std::string& section, const std::string& key, const std::string& value) {
  for (auto& s : sections_) {
    if (s.name != section) continue;
    for (auto& kv : s.keys)
      if (kv.first == key) {
        kv.second = value;
        return;
      }
    s.keys.emplace_back(key, value);
    return;
  }
  sections_.push_back({section, {{key, value}}});
}

void Storage::open(const std::string& file) {
  if (is_open_) close();
  file_ = file;
  is_open_ = true;
  dirty_ = false;
  std::string text;
  std::ifstream in(dir_ + "/" + file, std::ios::binary);
  if (in) {
    text.resize(static_cast<size_t>(kMaxFileBytes));
    in.read(text.data(), kMaxFileBytes);
    text.resize(static_cast<size_t>(in.gcount()));
  }
  doc_ = IniDocument::parse(text);
  if (on_call) on_call("ini.open " + file);
}

double Storage::read_real(const std::string& section, const std::string& key, double fallback) const {
  const std::string* v = doc_.find(section, key);
  double out = fallback;
  if (v && parse_real(*v, out)) return out;
  return fallback;
}

std::string Storage::read_string(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
  const std::string* v = doc_.find(section, key);
  return v ? *v : fallback;
}

bool Storage::key_exists(const std::string& section, const std::string& key) const {
  return doc_.find(section, key) != nullptr;
}

void Storage::write_real(const std::string& section, const std::string& key, double value) {
  if (!std::isfinite(value)) return;
  write_string(section, key, exact_text(value));
}

void Storage::write_string(const std::string& section, const std::string& key, const std::string& value) {
  std::string clean;
  for (char c : value)
    if (c != '\n' && c != '\r' && c != '"') clean += c;
  const std::string* old = doc_.find(section, key);
  if (old && *old == clean) return;
  doc_.set(section, key, clean);
  dirty_ = true;
}

bool Storage::close() {
  if (!is_open_) return true;
  is_open_ = false;
  bool ok = true;
  if (dirty_) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    ok = write_file_atomic(dir_ + "/" + file_, doc_.serialise(), fail_write_after);
    fail_write_after.reset();
  }
  dirty_ = false;
  if (on_call) on_call("ini.close " + file_ + (ok ? "" : " failed"));
  return ok;
}

bool write_file_atomic(const std::string& path, const std::string& data, std::optional<size_t> fail_after) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t limit = fail_after ? std::min(*fail_after, data.size()) : data.size();
  size_t done = 0;
  bool ok = true;
  while (done < limit) {
    const ssize_t n = ::write(fd, data.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (fail_after) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace bungeo
