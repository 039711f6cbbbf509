#pragma once
// The popup family: the new-bread popup and the skin-arrived popup. They grow in from nothing,
// turn the glow `spr_pop` behind themselves, and shrink away after any press; what they hid comes
// back when they have shrunk to 0.2. The collection book shares the glow and the growth.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

// One step of the glow: it turns counter-clockwise, 3.6 degrees per frame at first and slowing
// down, and starts over every 357 frames.
double glow_step(double angle);
// The glow under a popup or the book: additive, frame 0, scaled by the owner's x-scale.
void draw_glow(World& w, Canvas& canvas, double x, double y, double scale, double angle);

class PopupFamily : public GameEntity {
 public:
  double des = 0;    // closing flag
  double angle = 0;  // rotation of the glow, degrees

  void on_press_anywhere() override { des = 1; }  // at any moment, also while still growing
  void fields(FieldSink& sink) const override;

  static constexpr double kX = 240;

 protected:
  PopupFamily(Global& g, const char* sprite) : GameEntity(g), sprite_(sprite) {}
  // The family's settings at creation: x-scale 0, a still frame, glow at 0, x = 240.
  void family_create();
  // Grows, or shrinks once closing. True in the end step that finds it shrunk away: the kind
  // then restores what it hid and destroys itself.
  bool grow_or_shrink();
  // The glow, then the popup's own sprite with its frame and scales.
  void draw_family(Canvas& canvas);

 private:
  const char* sprite_;
};

// The new-bread popup, after a development: the kind just developed with its name, description and
// the income before and after. It hides the sheet, its buy button and the money panel, plays the
// fanfare, and when it ends it leads to the like prompt (kind 5), the ending (kind 55) or an
// interstitial attempt (any other kind).
class o_bread_p final : public PopupFamily {
 public:
  static constexpr KindId kKind = kind::o_bread_p;
  explicit o_bread_p(Global& g) : PopupFamily(g, "spr_bread_p") {}

  void on_create() override;
  void on_end_step() override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;

  static constexpr double kY = 280;
  static constexpr double kCardY = 567;  // the centre of the card behind the lines
  static constexpr double kLikePromptKind = 5;
  static constexpr double kLastKind = 55;
};

// "가격: " and the income of one bread of the previous kind in won, "원 -> ", that of `kind`, "원".
std::string income_line(double kind);

// The skin-arrived popup, after the skin box has been bought. It hides the money panel only.
class o_skin_p final : public PopupFamily {
 public:
  static constexpr KindId kKind = kind::o_skin_p;
  explicit o_skin_p(Global& g) : PopupFamily(g, "spr_skin_p") {}

  void on_create() override;
  void on_end_step() override;
  void on_draw(Canvas& canvas) override;
};

// Hiding is alpha 0, restoring alpha 1, on every live entity of the kind.
void set_kind_alpha(World& w, KindId kind, double alpha);

}  // namespace bungeo
