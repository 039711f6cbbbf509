// The sprites' textures hold what the canvas draws: on a canvas of one pixel per unit a strip is
// made at that size until it is drawn scaled, a strip of large frames holds only the frames drawn,
// and what has not been drawn for 30 s is let go.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace bungeo::test
