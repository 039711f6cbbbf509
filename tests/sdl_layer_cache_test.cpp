// The window backend keeps the leading draws that repeat from frame to frame as one picture; the
// canvas must come out pixel for pixel as drawing everything, frame after frame, while the game
// plays (customers walk in, breads fly, the menu opens over the field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/sdl/offscreen.h"
#include "software_canvas.h"

namespace bungeo::test {
namespace {

std::unique_ptr<sdl::OffscreenCanvas> software_canvas(bool layer_cache) {
  std::string error;
  auto off = offscreen_software(1, error);
  EXPECT_NE(off, nullptr) << error;
  if (off) off->set_layer_cache(layer_cache);
  return off;
}

// Both canvases get every draw of the one game.
class Both final : public RenderTarget {
 public:
  Both(RenderTarget& a, RenderTarget& b) : a_(a), b_(b) {}
  void begin_frame() override { a_.begin_frame(), b_.begin_frame(); }
  void end_frame() override { a_.end_frame(), b_.end_frame(); }
  void sprite(const SpriteDraw& d) override { a_.sprite(d), b_.sprite(d); }
  void text(const TextDraw& d) override { a_.text(d), b_.text(d); }
  void rect(const RectDraw& d) override { a_.rect(d), b_.rect(d); }
  double text_width(int font, const std::string& text) override { return a_.text_width(font, text); }

 private:
  RenderTarget& a_;
  RenderTarget& b_;
};

TEST(SdlLayerCache, FramesComeOutAsIfEverythingWereDrawn) {
  auto cached = software_canvas(true), plain = software_canvas(false);
  ASSERT_TRUE(cached && plain);
  GameWorld g("", 3);
  g.to_play();
  Both both(cached->target(), plain->target());
  g.world().canvas().set_target(both);
  std::vector<uint8_t> pa, pb;
  int compared = 0;
  for (int f = 0; f < 150; ++f) {
    // Idle, then taps (breads, money), then the menu over the field.
    if (f >= 40 && f < 80 && f % 4 == 0) g.host.press(240, 420);
    if (f >= 40 && f < 80 && f % 4 == 1) g.host.release();
    if (f == 100) g.host.press(240, 668);
    if (f == 101) g.host.release();
    g.host.frames(1);
    if (f % 5 != 0) continue;
    ASSERT_TRUE(cached->read_pixels(pa));
    ASSERT_TRUE(plain->read_pixels(pb));
    ASSERT_TRUE(pa == pb) << "frame " << f << " differs";
    ++compared;
  }
  EXPECT_EQ(compared, 30);
  EXPECT_GT(cached->layer_puts(), 50u) << "the repeating layers were put down as one picture";
  EXPECT_EQ(plain->layer_puts(), 0u);
  g.world().canvas().set_target(g.host.target());
}

}  // namespace
}  // namespace bungeo::test
