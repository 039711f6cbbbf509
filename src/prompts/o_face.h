#pragma once
// The like prompt, after the popup of bread 5: three seconds later it asks for a like on the
// maker's page, and a yes pays 500000 and opens the page. It stays, idle, until the room ends.
#include <string>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

namespace like {
inline constexpr const char* kQuestion = "페이스북페이지에 좋아요를 눌러주시면 50000000원을 드립니다!";
inline constexpr double kReward = 500000;
inline constexpr double kDelayFrames = 180;
}  // namespace like

class o_face final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_face;

  double review_msg = -1;  // the question's id; -1 until asked

  void on_create() override;
  void on_alarm(int n) override;
  void on_dialog(const DialogAnswer& answer) override;
  void on_draw(Canvas&) override {}
  void fields(FieldSink& sink) const override;
};

}  // namespace bungeo
