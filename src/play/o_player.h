#pragma once
// The baker: one frame per skin, with the awake/idle overlay and the progress bar toward the next bread.
#include "core/kinds.h"
#include "platform/entity.h"

namespace bungeo {

class o_player final : public Entity {
 public:
  static constexpr KindId kKind = kind::o_player;
  double yy = 0;    // home y; the baker dips to yy + 10
  double zz = 0;    // 0 awake, 1 idle
  double dice = 0;  // lucky-dice factor of the press being handled

  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;
};

}  // namespace bungeo
