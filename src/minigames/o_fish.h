#pragma once
// Fishing: the panel that casts a chain of fish-breads with bait on every press on it, and the
// caught breads that burst out of it. The panel stands on the overlay and goes with it; it is a
// member of the press-safe group, so that a press on it casts instead of closing the menu.
#include <optional>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"
#include "engine/random.h"
#include "services/services.h"

namespace bungeo {

class o_fish final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_fish;
  double best = 0;  // breads caught by the current cast
  double i = 0;     // catch counter of the cast: bread k is caught with probability 101 / (101 + k)

  // The animation speed doubles as the display state.
  static constexpr double kWaiting = 0.1;  // before the first cast
  static constexpr double kShowing = 0.2;  // the count of a cast is on the panel
  static constexpr double kAfter = 0.05;   // the count has gone
  static constexpr double kShowFrames = 80;
  static constexpr double kX = 240, kY = 375;  // where the panel puts itself

  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
  void on_press() override;
  void on_draw(Canvas& canvas) override;
  void on_destroy() override;
  void fields(FieldSink& sink) const override;

 private:
  void cast();
  // The online board's ticket, taken at the first cast: with it every cast of this opening draws
  // its catch from the ticket's generator, and all the casts go to the board when the panel closes.
  long long opened_ = 0;
  bool asked_ = false;
  std::optional<BoardTicket> ticket_;
  Random chain_;
  std::vector<std::pair<long long, double>> casts_;  // frame since the opening, catch
};

// One caught bread: a bread kind developed so far, flung out at 5 units a frame in any
// direction; it slows, stands still after 50 frames, drifts back and is gone after 80.
class o_fish_p final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_fish_p;
  static constexpr double kLifetime = 80;

  void on_create() override;
  void on_alarm(int n) override;
  void on_step() override;
};

}  // namespace bungeo
