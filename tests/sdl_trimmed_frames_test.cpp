// The window draws only each frame's trim rectangle, at its place in the frame: the canvas must
// come out pixel for pixel as drawing the whole frame, however the sprite is placed, scaled or
// mirrored (on whole pixels here: SDL's software renderer rounds each rectangle to them). A frame
// with pieces is drawn whole by the software renderer, whose filter would show their seams. The transparent pixels
// around the visible part carry stray colours, so that a trim rectangle reading one of them (or one left out that the
// whole frame's filter read) shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "software_canvas.h"

namespace bungeo::test {
namespace {

constexpr int kW = 32, kH = 24, kScale = 2, kFrames = 2;

// Two frames of 32 x 24 units at two pixels a unit: a soft blob in units 10-20 x 6-16 of frame 0,
// a smaller one in frame 1; every transparent pixel has a random colour.
std::vector<uint8_t> strip() {
  std::mt19937 random(7);
  const int w = kW * kScale * kFrames, h = kH * kScale;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const int f = x / (kW * kScale), u = x % (kW * kScale);
      const bool in = f == 0 ? u >= 20 && u < 40 && y >= 12 && y < 32 : u >= 30 && u < 36 && y >= 20 && y < 26;
      p[0] = static_cast<uint8_t>(random()), p[1] = static_cast<uint8_t>(random()),
      p[2] = static_cast<uint8_t>(random());
      p[3] = in ? static_cast<uint8_t>(40 + (u * 7 + y * 13) % 216) : 0;
    }
  return rgba;
}

TEST(SdlTrimmedFrames, ComeOutAsTheWholeFrame) {
  for (const double pixel_scale : {1.0, 2.0}) {
    std::string error;
    auto off = offscreen_software(pixel_scale, error, "");
    ASSERT_NE(off, nullptr) << error;
    const std::vector<uint8_t> rgba = strip();
    SpriteInfo whole{"whole", "", kFrames, kW, kH, kScale, 12, 9, {}, {}, {}, {}, {}};
    SpriteInfo cut = whole;
    cut.name = "cut";
    // The art build's rectangles: the visible units grown by one unit.
    cut.trims = {{9, 5, 21, 17}, {14, 9, 19, 14}};
    SpriteInfo pieced = cut;
    pieced.name = "pieced";
    // Frame 0 in three pieces that meet across the blob, side by side and one under them.
    pieced.pieces = {{{9, 5, 15, 11}, {15, 5, 21, 11}, {9, 11, 21, 17}}, {}};
    const int a = off->add_sprite(whole, rgba, kW * kScale * kFrames, kH * kScale);
    const int b = off->add_sprite(cut, rgba, kW * kScale * kFrames, kH * kScale);
    const int c3 = off->add_sprite(pieced, rgba, kW * kScale * kFrames, kH * kScale);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c3, 0);
    struct Case {
      int frame;
      double x, y, xscale, yscale;
      bool part;
    };
    for (const Case& c :
         {Case{0, 100, 100, 1, 1, false}, Case{1, 100, 100, 1, 1, false}, Case{0, 77, 41, 2, 3, false},
          Case{0, 100, 100, -1, 1, false}, Case{1, 60, 200, 1, -2, false}, Case{0, 150, 150, -2, -1, false},
          Case{0, 100, 100, 1, 1, true}, Case{0, 90, 110, 2, 2, true}}) {
      std::vector<uint8_t> pa, pb, pc;
      for (const int sprite : {a, b, c3}) {
        off->target().begin_frame();
        off->canvas().draw_rectangle(0, 0, 480, 850, false);  // black under it, as the field
        if (c.part)
          off->canvas().draw_sprite_part_ext(sprite, c.frame, 4, 3, 14, 11, c.x, c.y, c.xscale, c.yscale, kWhite, 1);
        else
          off->canvas().draw_sprite_ext(sprite, c.frame, c.x, c.y, c.xscale, c.yscale, 0, kWhite, 0.9);
        off->target().end_frame();
        ASSERT_TRUE(off->read_pixels(sprite == a ? pa : sprite == b ? pb : pc));
      }
      EXPECT_TRUE(pa == pc) << "in pieces: pixel scale " << pixel_scale << ", frame " << c.frame << " at " << c.x << ","
                            << c.y << " scaled " << c.xscale << "," << c.yscale << (c.part ? ", a part" : "");
      EXPECT_TRUE(pa == pb) << "pixel scale " << pixel_scale << ", frame " << c.frame << " at " << c.x << "," << c.y
                            << " scaled " << c.xscale << "," << c.yscale << (c.part ? ", a part" : "");
    }
  }
}

// What an opaque full-screen picture hides is left out, and the canvas is the one that drawing
// everything gives: the field, a text and a sprite under the start screen's backdrop, a rectangle
// and a text over it, and a backdrop drawn faded (which hides nothing).
TEST(SdlHiddenDraws, AreLeftOutAndTheCanvasIsTheSame) {
  std::string error;
  std::unique_ptr<sdl::OffscreenCanvas> canvases[2];
  for (auto& off : canvases) {
    off = offscreen_software(1, error);
    ASSERT_NE(off, nullptr) << error;
  }
  canvases[1]->set_leave_out_hidden(false);
  const SpriteBank& bank = canvases[0]->sprites();
  const int field = bank.find("spr_back"), page = bank.find("spr_start_back"), bread = bank.find("spr_p");
  ASSERT_TRUE(field >= 0 && page >= 0 && bread >= 0);
  for (const double page_alpha : {1.0, 0.6}) {
    std::vector<uint8_t> pixels[2];
    for (int i = 0; i < 2; ++i) {
      Canvas& c = canvases[i]->canvas();
      canvases[i]->target().begin_frame();
      c.draw_sprite(field, 0, 0, 0);
      c.draw_text(100, 100, "under");
      c.draw_sprite(bread, 3, 240, 400);
      c.draw_sprite_ext(page, 0, 0, 0, 1, 1, 0, kWhite, page_alpha);
      c.draw_rectangle(50, 50, 150, 90, false);
      c.draw_text(200, 600, "over");
      canvases[i]->target().end_frame();
      ASSERT_TRUE(canvases[i]->read_pixels(pixels[i]));
    }
    EXPECT_TRUE(pixels[0] == pixels[1]) << "backdrop at alpha " << page_alpha;
    EXPECT_EQ(canvases[0]->left_out(), 3u) << "the field, the text and the bread under the backdrop, once";
    EXPECT_EQ(canvases[1]->left_out(), 0u);
  }
}

}  // namespace
}  // namespace bungeo::test
