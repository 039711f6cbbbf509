#pragma once
// Which lines may be put together from glyphs rendered one by one. The game's changing texts are
// Korean and numbers: a line of Hangul syllables, digits, spaces, a little punctuation and the
// multiplier x needs no shaping beyond the font's own glyphs and, in the game's fonts, no kerning,
// so its glyphs side by side at their advances are the very pixels of the line rendered whole
// (tests/sdl_glyph_line_test.cpp checks them against SDL_ttf at the game's sizes). Other Latin
// letters kern, so lines with them, or with anything else, are rendered whole. The text cache
// also renders whole any line with a glyph the font lacks or one reaching past its advance.
// No SDL here, so that the rule is tested alone.
#include <cstdint>
#include <string_view>
#include <vector>

namespace bungeo::sdl {

inline bool glyph_line_character(uint32_t c) {
  if (c >= 0xAC00 && c <= 0xD7A3) return true;  // Hangul syllables
  if (c >= '0' && c <= '9') return true;
  for (const char p : std::string_view(" ,.!?%+-:()/~x"))  // x: the multiplier sign
    if (c == static_cast<unsigned char>(p)) return true;
  return false;
}

// The code points of a UTF-8 line when every one is a glyph-line character; false otherwise (and
// for malformed UTF-8).
inline bool glyph_line_code_points(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int n = 0;
    uint32_t c = 0;
    if (b < 0x80)
      c = b, n = 1;
    else if ((b >> 5) == 6)
      c = b & 0x1F, n = 2;
    else if ((b >> 4) == 14)
      c = b & 0x0F, n = 3;
    else if ((b >> 3) == 30)
      c = b & 0x07, n = 4;
    else
      return false;
    if (i + n > text.size()) return false;
    for (int k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      if ((t >> 6) != 2) return false;
      c = (c << 6) | (t & 0x3F);
    }
    if (!glyph_line_character(c)) return false;
    out.push_back(c);
    i += n;
  }
  return true;
}

}  // namespace bungeo::sdl
