// The window backend keeps the leading draws that repeat from frame to frame as one picture, and
// draws straight into the window where it can; the canvas must come out pixel for pixel as drawing
// everything into the canvas texture, frame after frame, while the game plays (customers walk in,
// breads fly, the menu opens over the field).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

constexpr int kBars = 7;  // the letterbox's bars above and below the canvas in the window

std::unique_ptr<sdl::OffscreenCanvas> window_canvas() {
  sdl::OffscreenCanvas::Options o;
  o.assets_dir = BUNGEO_ASSETS_DIR;
  o.pixel_scale = 1;
  o.renderer = sdl::OffscreenCanvas::Renderer::kSoftware;
  o.window_bars = kBars;
  std::string error;
  auto off = sdl::OffscreenCanvas::create(o, error);
  EXPECT_NE(off, nullptr) << error;
  if (off) off->draw_on_window();
  return off;
}

// Every canvas gets every draw of the one game.
class All final : public RenderTarget {
 public:
  explicit All(std::vector<RenderTarget*> to) : to_(std::move(to)) {}
  void begin_frame() override {
    for (RenderTarget* t : to_) t->begin_frame();
  }
  void end_frame() override {
    for (RenderTarget* t : to_) t->end_frame();
  }
  void sprite(const SpriteDraw& d) override {
    for (RenderTarget* t : to_) t->sprite(d);
  }
  void text(const TextDraw& d) override {
    for (RenderTarget* t : to_) t->text(d);
  }
  void rect(const RectDraw& d) override {
    for (RenderTarget* t : to_) t->rect(d);
  }
  double text_width(int font, const std::string& text) override { return to_[0]->text_width(font, text); }

 private:
  std::vector<RenderTarget*> to_;
};

TEST(SdlLayerCache, FramesComeOutAsIfEverythingWereDrawn) {
  auto cached = software_canvas(true), plain = software_canvas(false), window = window_canvas();
  ASSERT_TRUE(cached && plain && window);
  GameWorld g("", 3);
  g.to_play();
  All all({&cached->target(), &plain->target(), &window->target()});
  g.world().canvas().set_target(all);
  std::vector<uint8_t> pa, pb, pw, pt;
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
    // In the window: black bars, the canvas between them; drawn again into the canvas texture
    // (a dialog over the last frame), the same canvas.
    ASSERT_TRUE(window->read_window_pixels(pw));
    const size_t bar = static_cast<size_t>(kBars) * 480 * 4;
    ASSERT_EQ(pw.size(), pb.size() + 2 * bar);
    for (size_t i = 0; i < bar; i += 4) {
      ASSERT_EQ(pw[i] | pw[i + 1] | pw[i + 2], 0) << "top bar, frame " << f;
      ASSERT_EQ(pw[pw.size() - bar + i] | pw[pw.size() - bar + i + 1] | pw[pw.size() - bar + i + 2], 0)
          << "bottom bar, frame " << f;
    }
    ASSERT_TRUE(std::equal(pb.begin(), pb.end(), pw.begin() + static_cast<std::ptrdiff_t>(bar)))
        << "window, frame " << f;
    ASSERT_TRUE(window->read_pixels(pt));
    ASSERT_TRUE(pt == pb) << "canvas texture after the window, frame " << f;
    ++compared;
  }
  EXPECT_EQ(compared, 30);
  EXPECT_GT(cached->layer_puts(), 50u) << "the repeating layers were put down as one picture";
  EXPECT_GT(window->layer_puts(), 50u) << "... in the window too";
  EXPECT_EQ(plain->layer_puts(), 0u);
  g.world().canvas().set_target(g.host.target());
}

}  // namespace
}  // namespace bungeo::test
