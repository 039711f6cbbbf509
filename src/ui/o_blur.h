#pragma once
// The overlay: the dimming layer every menu stands on. From its creation until it starts closing,
// global.click is 1 and presses on the field earn nothing. A press over no member of the
// press-safe group, or the back key, closes it; when it has faded out it brings the menu button
// back. Setting its `des` to 1 (close_menu) is how any menu closes the whole menu.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_blur final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_blur;
  double des = 0;  // closing flag

  void on_create() override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_back_key() override;
  void fields(FieldSink& sink) const override;
};

// Where the overlay puts the menu button back.
inline constexpr double kMenuX = 240, kMenuY = 668;

// Starts closing every live overlay (and so the whole menu).
void close_menu(World& w);

}  // namespace bungeo
