#pragma once
// Line breaking for the backend's own panels (dialogs, leaderboards) and UTF-8 editing for its
// text field. Measuring is handed in, so that this has no font and can be tested without one.
#include <string>
#include <string_view>
#include <vector>

namespace bungeo::sdl {

// Start of the code point that ends just before `pos`; 0 when there is none.
inline size_t utf8_prev(std::string_view s, size_t pos) {
  if (pos > s.size()) pos = s.size();
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

// Length of the code point starting at `pos` (1 for a stray byte).
inline size_t utf8_len(std::string_view s, size_t pos) {
  const auto c = static_cast<unsigned char>(s[pos]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (pos + n > s.size()) n = 1;
  return n;
}

inline void utf8_pop_back(std::string& s) { s.erase(utf8_prev(s, s.size())); }

// Splits at '\n'.
inline std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    lines.emplace_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Breaks a text into lines no wider than max_width: at '\n', then at spaces, and between
// characters inside a word too long for a line. `width(std::string_view)` measures a piece.
template <class Measure>
std::vector<std::string> wrap_text(std::string_view text, double max_width, Measure&& width) {
  std::vector<std::string> out;
  for (const std::string& para : split_lines(text)) {
    std::string line;
    size_t pos = 0;
    while (pos < para.size()) {
      // The next word with the spaces before it.
      size_t end = pos;
      while (end < para.size() && para[end] == ' ') ++end;
      while (end < para.size() && para[end] != ' ') ++end;
      const std::string_view piece(para.data() + pos, end - pos);
      if (width(line + std::string(piece)) <= max_width || line.empty()) {
        line += piece;
      } else {
        out.push_back(line);
        line.clear();
        size_t skip = pos;
        while (skip < end && para[skip] == ' ') ++skip;  // a broken line starts without its space
        line = para.substr(skip, end - skip);
      }
      // A single word wider than the line is cut between characters.
      while (width(line) > max_width) {
        size_t cut = 0, next = 0;
        while (next < line.size()) {
          const size_t n = next + utf8_len(line, next);
          if (cut > 0 && width(std::string_view(line).substr(0, n)) > max_width) break;
          cut = next = n;
        }
        if (cut >= line.size()) break;
        out.push_back(line.substr(0, cut));
        line.erase(0, cut);
      }
      pos = end;
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace bungeo::sdl
