// Texts the game places at the canvas's left edge (the blessing counter at x = 0) are drawn clear
// of it: the counter's font carries a side bearing of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "software_canvas.h"

namespace bungeo::test {
namespace {

TEST(SdlTextEdge, TheBlessingCounterAtTheLeftEdgeIsNotCut) {
  std::string error;
  auto off = offscreen_software(2, error);
  ASSERT_NE(off, nullptr) << error;
  Canvas& c = off->canvas();
  off->target().begin_frame();
  c.set_colour(kWhite);
  c.draw_rectangle(0, 0, 480, 850, false);
  c.set_colour(kBlack);
  c.set_font("font3");
  c.set_halign(HAlign::kLeft);
  c.draw_text(0, 140, "1000");
  off->target().end_frame();
  off->finish();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(off->read_pixels(rgba));
  const int w = 480 * 2;
  // The first ink column of the counter's rows, in canvas units.
  int first = w;
  for (int y = 140 * 2; y < 162 * 2; ++y)
    for (int x = 0; x < w / 4; ++x)
      if (rgba[(static_cast<size_t>(y) * w + x) * 4] < 128 && x < first) first = x;
  ASSERT_LT(first, w) << "the counter is drawn";
  EXPECT_GE(first / 2.0, 4) << "its first stroke stands clear of the edge";
}

}  // namespace
}  // namespace bungeo::test
