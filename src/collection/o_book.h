#pragma once
// The collection book: a carousel of all 56 bread kinds. The page (its frame) is the kind in the
// middle; kinds up to v_max, the newest developed when the book opened, show in colour with their
// name and description, later ones as black silhouettes with a notice. It grows in with the popup
// family's glow, hides the money panel, turns pages by the swipe tracker's paging rule, and closes
// (taking the overlay with it) on the back key or a press far above or below its middle.
#include <string>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_book final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_book;
  double v_max = 0;  // kinds 0 to v_max are developed
  double angle = 0;  // rotation of the glow, degrees
  double des = 0;    // closing flag

  void on_create() override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_back_key() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  // Created at (224, 390) by its book button; it moves its middle to x = 240 at once.
  static constexpr double kCreateX = 224;
  static constexpr double kX = 240, kY = 390;
  static constexpr double kLastPage = 55;
  // A press further than this above or below the middle closes the book: above 140 or below 640.
  static constexpr double kReach = 250;

  // The counter above the pages: "0/55" on the first page, "55/55" on the last.
  static std::string counter_text(double page, double breadmax);
  // Scale of a slot drawn at x = p: full size in the middle, half size from 120 away on.
  static double slot_scale(double p);
};

}  // namespace bungeo
