// Lines put together from glyphs must be the very pixels SDL_ttf renders for the whole line, for
// the texts the game changes (money, counts, Korean lines), in the game's fonts and sizes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/glyph_line.h"
#include "platform/sdl/text_cache.h"

namespace bungeo::sdl {
namespace {

TEST(SdlGlyphLine, OnlyKoreanNumbersAndPlainPunctuationAreComposed) {
  std::vector<uint32_t> points;
  for (const char* yes :
       {"0원", "640,000,000원", "9조 5000억원", "터치해서 붕어빵을 구워보세요!", "x", "(3/4) -5% ~"}) {
    EXPECT_TRUE(glyph_line_code_points(yes, points)) << yes;
  }
  EXPECT_EQ(points.size(), 11u);
  for (const char* no : {"AV", "To", "Wo 원", "ㄱ", "\xEA\xB0", "\xFF", "a"})
    EXPECT_FALSE(glyph_line_code_points(no, points)) << no;
}

struct Font {
  const char* file;
  int px;
};

// ctest names the case by its font and size, not by a dump of its bytes.
void PrintTo(const Font& f, std::ostream* os) { *os << f.file << " " << f.px << " px"; }
std::string font_case_name(const ::testing::TestParamInfo<Font>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  return name + "_" + std::to_string(info.param.px);
}

class SdlGlyphLinePixels : public ::testing::TestWithParam<Font> {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }
};

// Every byte of two surfaces of the same format.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

TEST_P(SdlGlyphLinePixels, AreTheFontRenderersOwn) {
  const std::string path = std::string(BUNGEO_ASSETS_DIR) + "/fonts/" + GetParam().file;
  const int px = GetParam().px;
  TextCache cache(nullptr);
  std::string error;
  const int slot = cache.add_font(path, error);
  ASSERT_GE(slot, 0) << error;
  TTF_Font* font = TTF_OpenFont(path.c_str(), px);
  ASSERT_NE(font, nullptr);
  std::vector<std::string> texts = {"0원",
                                    "1,234,567,890원",
                                    "9조 5000억 12만원",
                                    "터치해서 붕어빵을 구워보세요!",
                                    "3개 2000원",
                                    "x 12",
                                    "(1/3) 50% -7 ~ 8.5?",
                                    " 원 "};
  // Every pair of digits and punctuation, and digits against a spread of Hangul syllables.
  const std::string plain = "0123456789 ,.!?%+-:()/~x";
  for (char a : plain)
    for (char b : plain) texts.push_back(std::string{a, b});
  for (uint32_t c = 0xAC00; c <= 0xD7A3; c += 53) {
    char s[4] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F)), 0};
    texts.push_back(std::string("7") + s + "," + s + s);
  }
  int composed = 0;
  for (const std::string& t : texts) {
    SDL_Surface* ours = cache.glyph_line(slot, px, t);
    if (!ours) continue;  // rendered whole, as before
    ++composed;
    SDL_Surface* whole = TTF_RenderUTF8_Blended(font, t.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(same_pixels(ours, whole)) << "'" << t << "' at " << px << " px";
    SDL_FreeSurface(whole);
    SDL_FreeSurface(ours);
  }
  EXPECT_GT(composed, static_cast<int>(texts.size()) / 2) << "most of these lines are put together from glyphs";
  TTF_CloseFont(font);
}

// The game's fonts at the sizes it draws them: 1x and 2x the canvas, and popups' half steps.
INSTANTIATE_TEST_SUITE_P(GameFonts, SdlGlyphLinePixels,
                         ::testing::Values(Font{"NanumSquareRoundB.ttf", 30}, Font{"NanumSquareRoundB.ttf", 60},
                                           Font{"NanumSquareRoundB.ttf", 44}, Font{"NanumSquareRoundB.ttf", 36},
                                           Font{"NanumSquareRoundB.ttf", 90}, Font{"NanumGothicBold.ttf", 16},
                                           Font{"NanumGothicBold.ttf", 32}, Font{"NanumGothicBold.ttf", 48}),
                         font_case_name);

}  // namespace
}  // namespace bungeo::sdl
