#pragma once
// The interstitial attempt, made when a new-bread popup closes. It is accepted at most once every
// 10 seconds by the platform clock, asks for an interstitial when none is ready, looks every 10
// frames whether one is, shows it when it is, and gives up offline or at its 32nd look. However it
// ends, it asks the service for the next interstitial.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_ad final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_ad;

  static constexpr double kEverySeconds = 10;
  static constexpr double kCheckFrames = 10;
  // More looks without an interstitial than this, and the attempt gives up (at the 32nd look).
  static constexpr double kMaxTries = 30;
  static constexpr double kDepth = -1000;

  double ad_try = 0;  // looks that found no interstitial ready

  void on_create() override;
  void on_alarm(int n) override;
  void on_destroy() override;
  void on_draw(Canvas&) override {}
  void fields(FieldSink& sink) const override;

 private:
  bool connected() const;
};

}  // namespace bungeo
