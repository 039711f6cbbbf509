// The sprites' textures hold what the canvas draws: on a canvas of one pixel per unit a strip is
// made at that size until it is drawn scaled, a strip of large frames holds only the frames drawn,
// and what has not been drawn for 30 s is let go; a strip read from a file a frame and drawn as a
// row has the frames either side of the row read ahead; a strip of mostly transparent frames holds
// only their trim rectangles (that these draw the whole frames' pixels: sdl_trimmed_frames_test);
// a picture read ahead (while the window opens) is the one drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "software_canvas.h"

namespace bungeo::test {
namespace {

TEST(SdlSpriteTextures, HoldWhatTheCanvasDrawsAndLetGoOfTheRest) {
  std::string error;
  auto off = offscreen_software(1, error);
  ASSERT_NE(off, nullptr) << error;
  sdl::SpriteTextures& t = off->textures();
  const int back = off->sprites().find("spr_back");  // 5 frames of 480 x 850 units, art at 2x
  ASSERT_GE(back, 0);
  auto draw = [&](int frame, double xscale, double now) {
    t.set_now(now);
    off->target().begin_frame();
    off->canvas().draw_sprite_ext(back, frame, 0, 0, xscale, 1, 0, kWhite, 1);
    off->target().end_frame();
  };
  const size_t unit_frame = 480 * 850 * 4, art_frame = 960 * 1700 * 4;
  EXPECT_TRUE(t.at_unit_scale());
  const size_t before = t.texture_bytes();
  draw(0, 1, 100);
  EXPECT_EQ(t.texture_bytes() - before, unit_frame) << "one frame, at one pixel per unit";
  draw(1, 1, 101);
  EXPECT_EQ(t.texture_bytes() - before, 2 * unit_frame) << "a second frame gets its own page";
  draw(1, 1.5, 102);
  EXPECT_EQ(t.texture_bytes() - before, art_frame) << "drawn scaled: made again at the art's size";
  t.upload_ready(0);  // nothing idle yet
  EXPECT_EQ(t.texture_bytes() - before, art_frame);
  t.set_now(102 + sdl::SpriteTextures::kIdleSeconds + 1);
  t.upload_ready(0);
  EXPECT_EQ(t.texture_bytes(), before) << "not drawn for 30 s: let go";
  draw(0, 1.5, 200);  // and made again when drawn
  EXPECT_EQ(t.texture_bytes() - before, art_frame);
}

TEST(SdlSpriteTextures, AStripOfMostlyTransparentFramesIsHeldTrimmed) {
  std::string error;
  auto off = offscreen_software(1, error);
  ASSERT_NE(off, nullptr) << error;
  sdl::SpriteTextures& t = off->textures();
  const int human = off->sprites().find("spr_human");  // 16 frames of 96 x 144 units, drawn scaled: at 2x
  ASSERT_GE(human, 0);
  const size_t before = t.texture_bytes(), whole = 16 * 192 * 288 * 4;
  off->target().begin_frame();
  off->canvas().draw_sprite_ext(human, 3, 100.5, 400, 1, 0.9, 0, kWhite, 1);
  off->target().end_frame();
  const size_t held = t.texture_bytes() - before;
  EXPECT_GT(held, 0u);
  EXPECT_LE(static_cast<double>(held), sdl::SpriteTextures::kTrimmedShare * whole);
}

TEST(SdlSpriteTextures, AStripDrawnAsARowHasItsNeighboursReadAhead) {
  std::string error;
  auto off = offscreen_software(1, error);
  ASSERT_NE(off, nullptr) << error;
  sdl::SpriteTextures& t = off->textures();
  const int book = off->sprites().find("spr_book");  // 56 pages, a file each
  ASSERT_GE(book, 0);
  ASSERT_EQ(off->sprites().get(book)->frame_files.size(), 56u);
  t.start_background_load();
  auto draw = [&](std::initializer_list<int> frames, double now) {
    t.set_now(now);
    off->target().begin_frame();
    for (int f : frames) off->canvas().draw_sprite_ext(book, f, 240, 400, 0.5, 0.5, 0, kWhite, 1);
    off->target().end_frame();
  };
  // Between frames: the worker reads what was asked, and the pages it read become textures.
  auto between_frames = [&] {
    t.upload_ready(10);
    t.finish_reads();
    t.upload_ready(10);
  };
  const size_t page = 290 * 250 * 4;  // drawn scaled: at the art's 1.25 pixels a unit
  const size_t before = t.texture_bytes();
  struct Case {
    std::initializer_list<int> drawn;
    size_t pages_after;  // held once the frame is drawn and read ahead
    const char* why;
  };
  const Case cases[] = {
      {{10, 11, 12}, 5, "the row and the page either side"},
      {{11, 12, 13}, 6, "one page turned: the next one read ahead"},
      {{30}, 7, "a single page: nothing read ahead"},
      {{0, 1, 2}, 11, "at the first page only the next one"},
  };
  double now = 100;
  for (const Case& c : cases) {
    draw(c.drawn, now);
    between_frames();
    EXPECT_EQ(t.texture_bytes() - before, c.pages_after * page) << c.why;
    now += 1;
  }
  // Pages read ahead and never drawn go like the rest.
  t.set_now(now + sdl::SpriteTextures::kIdleSeconds + 1);
  t.upload_ready(0);
  EXPECT_EQ(t.texture_bytes(), before);
}

TEST(SdlSpriteTextures, APictureReadAheadIsTheOneDrawnAtTheCanvasResolution) {
  std::string error;
  auto off = offscreen_software(1, error);
  ASSERT_NE(off, nullptr) << error;
  sdl::SpriteTextures& t = off->textures();
  const int logo = off->sprites().find("spr_start");  // 440 x 320 units, art at 2x
  ASSERT_GE(logo, 0);
  sdl::Handle<SDL_Surface> ahead(sdl::SpriteTextures::read_ahead(off->sprites(), BUNGEO_ASSETS_DIR, logo, error));
  ASSERT_NE(ahead, nullptr) << error;
  EXPECT_EQ(ahead->w, 880) << "read at the art's own size";
  EXPECT_EQ(ahead->h, 640);
  // Painted, so that the picture drawn shows whether it came from the file or from here.
  SDL_FillRect(ahead.get(), nullptr, SDL_MapRGBA(ahead->format, 255, 0, 0, 255));
  t.reload();  // nothing made yet, as at the window's start
  const size_t before = t.texture_bytes();
  t.adopt(logo, std::move(ahead));
  EXPECT_EQ(t.texture_bytes(), before) << "a texture only when drawn";
  auto pixel_at_logo = [&] {
    off->target().begin_frame();
    off->canvas().draw_sprite_ext(logo, 0, 240, 360, 1, 1, 0, kWhite, 1);
    off->target().end_frame();
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(off->read_pixels(rgba));
    const size_t at = (360 * 480 + 240) * 4;
    return rgba.size() > at + 2 ? std::vector<int>{rgba[at], rgba[at + 1], rgba[at + 2]} : std::vector<int>{};
  };
  EXPECT_EQ(pixel_at_logo(), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(t.texture_bytes() - before, size_t{440} * 320 * 4) << "made at one pixel per unit";
  // A picture already made is kept: one handed over later is dropped.
  sdl::Handle<SDL_Surface> late(SDL_CreateRGBSurfaceWithFormat(0, 880, 640, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_NE(late, nullptr);
  SDL_FillRect(late.get(), nullptr, SDL_MapRGBA(late->format, 0, 0, 255, 255));
  t.adopt(logo, std::move(late));
  EXPECT_EQ(pixel_at_logo(), (std::vector<int>{255, 0, 0}));
}

}  // namespace
}  // namespace bungeo::test
