// The web page's smaller downloads draw what the desktop's files draw: a strip split into one file
// a frame gives each frame's very pixels, and a font cut to the game's own texts takes its fuller
// cut for the first text with a character it lacks.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "platform/sdl/text_cache.h"
#include "software_canvas.h"

namespace bungeo::test {
namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side out of each other's folders, and the
// removal clears what an earlier process with the same id left. The caller deletes the folder when
// done.
fs::path fresh_dir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The assets folder with spr_back's strip as one file a frame (as tools/web/trim_assets.py splits it).
fs::path assets_with_frame_files() {
  const fs::path from = BUNGEO_ASSETS_DIR, dir = fresh_dir("bungeo-frame-files");
  // sprites.json is not linked because it is written anew below: opening a link for writing would
  // overwrite the real assets' file.
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().filename() != "sprites.json") fs::create_symlink(e.path(), dir / e.path().filename());
  std::ifstream in(from / "sprites.json");
  auto doc = nlohmann::json::parse(in);
  for (auto& s : doc["sprites"]) {
    if (s["name"] != "spr_back") continue;
    SDL_Surface* strip = IMG_Load((from / s["file"].get<std::string>()).string().c_str());
    EXPECT_NE(strip, nullptr) << IMG_GetError();
    if (!strip) break;
    // The frames lie side by side in the strip, so frame f starts at pixel f * w.
    const int frames = s["frames"], w = strip->w / frames;
    fs::create_directories(dir / "split");
    for (int f = 0; f < frames; ++f) {
      SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, w, strip->h, 32, strip->format->format);
      // Without blending the blit copies colour and alpha unchanged. Blended onto the empty
      // surface, half-transparent pixels would come out darker and the exact comparison would
      // fail.
      SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
      SDL_Rect r{f * w, 0, w, strip->h};
      SDL_BlitSurface(strip, &r, one, nullptr);
      const std::string name = "split/" + std::to_string(f) + ".png";
      EXPECT_EQ(IMG_SavePNG(one, (dir / name).string().c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(one);
      // The first push turns the missing entry into an array; the order of pushing is the frame
      // order.
      s["frame_files"].push_back(name);
    }
    s["file"] = "gone/spr_back.png";  // never read: the frames' files are
    SDL_FreeSurface(strip);
  }
  std::ofstream(dir / "sprites.json") << doc.dump();
  return dir;
}

// Uses a new canvas for each call, so no texture is carried over from one case to the next. ASSERT
// macros cannot be used in a function that returns a value, hence the empty result on failure,
// which the caller checks for.
std::vector<uint8_t> drawn(const std::string& assets, double pixel_scale, int frame, double xscale) {
  std::string error;
  auto off = offscreen_software(pixel_scale, error, assets);
  EXPECT_NE(off, nullptr) << error;
  if (!off) return {};
  off->target().begin_frame();
  off->canvas().draw_sprite_ext(off->sprites().find("spr_back"), frame, 0, 0, xscale, 1, 0, kWhite, 1);
  off->target().end_frame();
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(off->read_pixels(rgba));
  return rgba;
}

TEST(SdlWebCuts, AStripAsOneFileAFrameDrawsTheStripsPixels) {
  const fs::path split = assets_with_frame_files();
  struct Case {
    double pixel_scale;
    int frame;
    double xscale;
  };
  // The cases cover canvases of one and two pixels a unit, each with the sprite at its own width
  // and stretched or squeezed, since the scale decides the size at which a frame's texture is
  // made.
  for (const Case c : {Case{1, 3, 1}, Case{1, 4, 1.5}, Case{2, 2, 1}, Case{2, 0, 0.75}}) {
    const auto whole = drawn(BUNGEO_ASSETS_DIR, c.pixel_scale, c.frame, c.xscale);
    const auto parts = drawn(split.string(), c.pixel_scale, c.frame, c.xscale);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(whole == parts) << "scale " << c.pixel_scale << ", frame " << c.frame << ", xscale " << c.xscale;
  }
  // Removes the links themselves and does not follow them, so the real assets stay.
  fs::remove_all(split);
}

// A line of the cache drawn alone on a cleared surface.
std::vector<uint8_t> line_pixels(sdl::TextCache& cache, SDL_Renderer* r, SDL_Surface* into, int slot, const char* text,
                                 int* w) {
  const auto& line = cache.line(slot, 30, text);
  *w = line.w;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  // The caches draw into one shared surface, so the previous line has to be wiped first.
  SDL_RenderClear(r);
  SDL_Rect to{0, 0, line.w, line.h};
  if (line.texture) SDL_RenderCopy(r, line.texture, nullptr, &to);
  // The renderer may hold its commands back until now; the surface's pixels are complete only
  // after this.
  SDL_RenderPresent(r);
  const auto* p = static_cast<const uint8_t*>(into->pixels);
  // Copies whole rows, padding included, which compares well because the results come from the
  // same surface.
  return {p, p + static_cast<size_t>(into->pitch) * into->h};
}

TEST(SdlWebCuts, AFontCutToTheGamesTextsTakesItsFullerCutForAnyOtherCharacter) {
  const fs::path dir = fresh_dir("bungeo-font-cut");
  const std::string full = std::string(BUNGEO_ASSETS_DIR) + "/fonts/NanumSquareRoundB.ttf";
  const std::string cut = (dir / "cut.ttf").string();
  // fontTools (python3-fonttools, installed by the test command) makes the cut.
  const std::string make = std::string(BUNGEO_PYTHON) + " -m fontTools.subset '" + full +
                           "' --text='0123456789원 ' --layout-features='' " + "--output-file='" + cut + "' 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << "fontTools cuts the font: " << make;
  ASSERT_EQ(TTF_Init(), 0);
  {
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, 400, 60, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(into);
    ASSERT_NE(r, nullptr);
    std::string error;
    // One cache has the full font, one the cut with the full font to fall back on, and one the cut
    // with a fallback file that does not exist. The enclosing block ends their lives before
    // TTF_Quit shuts the font library down.
    sdl::TextCache whole(r), small(r), broken(r);
    const int w_slot = whole.add_font(full, error);
    const int s_slot = small.add_font(cut, error, full);
    const int b_slot = broken.add_font(cut, error, (dir / "never-came.ttf").string());
    ASSERT_GE(w_slot, 0);
    ASSERT_GE(s_slot, 0);
    // A missing fuller file does not make add_font fail; the cut is still usable.
    ASSERT_GE(b_slot, 0);
    // Makes sure the cut really is small, so that the comparison below is not between two nearly
    // complete fonts.
    ASSERT_LT(fs::file_size(cut), fs::file_size(full) / 10);
    // The cut holds the digits, 원 and the space, so "1000원" needs nothing more, while 붕 is the
    // first character it lacks. The repeat of "1000원" checks that the text still matches once the
    // fuller font has been needed.
    for (const char* text : {"1000원", "붕어빵 3개", "ㅋ뷁", "1000원"}) {
      int w1 = 0, w2 = 0, w3 = 0;
      const auto a = line_pixels(whole, r, into, w_slot, text, &w1);
      const auto b = line_pixels(small, r, into, s_slot, text, &w2);
      EXPECT_TRUE(a == b) << text;
      EXPECT_EQ(w1, w2) << text;
      EXPECT_EQ(whole.width(w_slot, 30, text), small.width(s_slot, 30, text)) << text;
      line_pixels(broken, r, into, b_slot, text, &w3);  // the cut stays: drawn, with its missing glyphs
      EXPECT_GT(w3, 0) << text;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(into);
  }
  TTF_Quit();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bungeo::test
