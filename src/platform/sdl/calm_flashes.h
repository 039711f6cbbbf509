#pragma once
// Softer flashes for players who ask for less motion (a browser's prefers-reduced-motion, the
// desktop's animation setting, --reduced-motion). Between the canvas and what draws the window:
// a draw that whitens the whole screen (a light filled rectangle, or an additive sprite, over most
// of the canvas) is a flash. At most three flashes may start in any second, each at most 0.3
// alpha; a flash that may not start is not drawn brighter than the frame before showed it. Only
// the picture changes: the game, its state and its dumps never see this, and the headless
// backend has none of it.
#include <deque>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/sprites.h"

namespace bungeo::sdl {

class CalmFlashes final : public RenderTarget {
 public:
  static constexpr double kMaxAlpha = 0.3;
  static constexpr int kMaxPerSecond = 3;
  static constexpr long long kSecond = 60;  // frames

  CalmFlashes(RenderTarget& inner, const SpriteBank& sprites) : inner_(inner), sprites_(sprites) {}

  void begin_frame() override;
  void end_frame() override;
  void sprite(const SpriteDraw& d) override;
  void text(const TextDraw& d) override { inner_.text(d); }
  void rect(const RectDraw& d) override;
  double text_width(int font, const std::string& text) override { return inner_.text_width(font, text); }
  int display_width() const override { return inner_.display_width(); }
  int display_height() const override { return inner_.display_height(); }

 private:
  // The alpha a flash asking for `alpha` is drawn with this frame.
  double soften(double alpha);

  RenderTarget& inner_;
  const SpriteBank& sprites_;
  long long frame_ = 0;
  std::deque<long long> starts_;                // frames in which a flash started, the last second's
  double asked_before_ = 0, shown_before_ = 0;  // the brightest flash of the frame before
  double asked_ = 0, shown_ = 0;                // and of this frame so far
  bool decided_ = false;
  double limit_ = 0;
};

// True when the desktop asks for fewer animations: KDE's animation speed set to instant
// (AnimationDurationFactor=0 in kdeglobals) or GNOME's enable-animations set to false.
bool desktop_wants_less_motion();
// The KDE half, from the text of a kdeglobals file.
bool kde_wants_less_motion(std::string_view kdeglobals);

}  // namespace bungeo::sdl
