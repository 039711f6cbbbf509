/*
 * Converts a text to a quoted, escaped form that stays on one line, and back again. quote_text
 * goes byte by byte, while unquote_text walks a single index from the opening quote and gives up
 * at the first thing it can't decode. The two switches belong together: an escape added to the
 * writer needs its case in the reader.
 */
#include "engine/quoted.h"

namespace bungeo {

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string quote_text(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and be
    // escaped.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Two digits, high half first: byte 0x1f becomes \x1f.
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> unquote_text(std::string_view rest) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string out;
  size_t i = 1;
  for (;; ++i) {
    if (i >= rest.size()) return std::nullopt;  // no closing quote
    const char c = rest[i];
    if (c == '"') break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= rest.size()) return std::nullopt;
    switch (rest[i]) {
      case '"':
      case '\\':
        out += rest[i];
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // A digit past the end counts as a bad one, so a cut-off escape is refused.
        const int hi = i + 1 < rest.size() ? hex_digit(rest[i + 1]) : -1;
        const int lo = i + 2 < rest.size() ? hex_digit(rest[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // The loop's own step then moves past the second digit.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  // Here i is still at the closing quote.
  if (rest.find_first_not_of(" \t", i + 1) != std::string_view::npos) return std::nullopt;
  return out;
}

}  // namespace bungeo
