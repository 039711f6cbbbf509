// Softer flashes: the draw path of a window asked for less motion, behind the game's canvas, while
// the contest is pressed 10 times a second. The game counts every press; the picture flashes at
// most 3 times a second, each at most 0.3 alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "game_fixture.h"
#include "minigames/o_daehye.h"
#include "platform/headless/recording.h"
#include "platform/sdl/calm_flashes.h"
#include "play/o_bread_s0.h"

namespace bungeo {
namespace {

// The brightest full-screen flash drawn in each frame: a light filled rectangle or an additive
// sprite over most of the canvas.
struct FlashMeter final : RenderTarget {
  explicit FlashMeter(const SpriteBank& s) : sprites(s) {}
  void begin_frame() override { now = 0; }
  void end_frame() override { per_frame.push_back(now); }
  void sprite(const SpriteDraw& d) override {
    const SpriteInfo* i = sprites.get(d.sprite);
    if (d.mode == BlendMode::kAdd && i && i->width * d.xscale * i->height * d.yscale >= 0.75 * 480 * 850)
      now = std::max(now, d.alpha);
  }
  void text(const TextDraw&) override {}
  void rect(const RectDraw& d) override {
    if (!d.outline && d.colour.r == 255 && (d.x2 - d.x1) * (d.y2 - d.y1) >= 0.75 * 480 * 850)
      now = std::max(now, d.alpha);
  }
  double text_width(int, const std::string&) override { return 0; }
  // Frames in which a flash starts: brighter than the frame before.
  std::vector<size_t> starts() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < per_frame.size(); ++i)
      if (per_frame[i] > (i ? per_frame[i - 1] : 0) + 0.01) out.push_back(i);
    return out;
  }
  size_t most_starts_in_a_second() const {
    const std::vector<size_t> s = starts();
    size_t most = 0;
    for (size_t i = 0; i < s.size(); ++i)
      most = std::max(
          most, static_cast<size_t>(std::count_if(s.begin() + i, s.end(), [&](size_t f) { return f < s[i] + 60; })));
    return most;
  }
  const SpriteBank& sprites;
  double now = 0;
  std::vector<double> per_frame;
};

struct Pressed {
  double touches = 0;
  size_t most_starts = 0;
  double brightest = 0;
};

// Two seconds of the running contest with the giant bread up, pressed every 6th frame.
Pressed press_ten_a_second(bool calm) {
  test::GameWorld g;
  g.to_play();
  World& w = g.world();
  FlashMeter meter(w.sprites());
  sdl::CalmFlashes soft(meter, w.sprites());
  w.canvas().set_target(calm ? static_cast<RenderTarget&>(soft) : meter);
  auto* contest = w.create<o_daehye>(0, 0);
  w.create<o_bread_s0>(240, 400);
  g.host.frames(300);  // past "READY.."
  EXPECT_EQ(contest->start, 0);
  meter.per_frame.clear();
  for (int i = 0; i < 120; ++i) {
    if (i % 6 == 0) g.host.press(240, 500);
    if (i % 6 == 1) g.host.release();
    g.host.frames(1);
  }
  w.canvas().set_target(g.host.target());
  Pressed r;
  r.touches = contest->touch;
  r.most_starts = meter.most_starts_in_a_second();
  r.brightest = *std::max_element(meter.per_frame.begin(), meter.per_frame.end());
  return r;
}

TEST(CalmFlashes, TenPressesASecondDrawAtMostThreeSoftFlashesASecond) {
  const Pressed plain = press_ten_a_second(false);
  EXPECT_EQ(plain.touches, 20);
  EXPECT_GE(plain.most_starts, 10u);  // what the option softens
  EXPECT_DOUBLE_EQ(plain.brightest, 1);

  const Pressed calm = press_ten_a_second(true);
  EXPECT_EQ(calm.touches, 20);  // the game counts every press all the same
  EXPECT_LE(calm.most_starts, 3u);
  EXPECT_GE(calm.most_starts, 1u);
  EXPECT_LE(calm.brightest, sdl::CalmFlashes::kMaxAlpha + 1e-9);
}

}  // namespace
}  // namespace bungeo

// KDE's animation speed from its kdeglobals: only 0 in the [KDE] group turns the flashes down.
TEST(CalmFlashes, KdesAnimationSpeedOfZeroAsksForLessMotion) {
  struct Case {
    const char* text;
    bool less;
  };
  const Case cases[] = {
      {"", false},
      {"[KDE]\nAnimationDurationFactor=0\n", true},
      {"[General]\nfoo=1\n\n[KDE]\r\nLookAndFeelPackage=x\r\nAnimationDurationFactor = 0\r\n", true},
      {"[KDE]\nAnimationDurationFactor=0.5\n", false},
      {"[KDE]\nAnimationDurationFactor=1\n", false},
      {"[General]\nAnimationDurationFactor=0\n", false},
      {"[KDE]\nAnimationDurationFactorX=0\n", false},
      {"[KDE]\nAnimationDurationFactor=zero\n", false},
      {"[KDE]\nAnimationDurationFactor=0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(bungeo::sdl::kde_wants_less_motion(c.text), c.less) << c.text;
}
