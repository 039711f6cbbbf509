#pragma once
// The buy button under the upgrade sheet: bright when the money reaches the price, dimmed to 0.1
// when it does not, hidden with the sheet. It shakes while held; a release on it pays for the
// next level of the open line, announces a new bread or a strengthening, and saves at once.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_ok final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_ok;
  double xx = 0, yy = 0;  // home position
  double des = 0;         // closing flag

  void on_create() override;
  void on_step() override;
  void on_held() override;
  void on_release() override;
  void fields(FieldSink& sink) const override;

  static constexpr double kDrop = 215;  // it moves itself this far below where the sheet made it
  static constexpr double kShake = 4;
  static constexpr double kDimmed = 0.1;
};

// Where the new-bread popup and the strengthening result are created.
inline constexpr double kPopupX = 224, kPopupY = 390;

// The purchase of the next level of line global.shop at global.sysm, with its popup and its save.
// The caller has checked that the money reaches the price.
void buy_upgrade(World& w);

}  // namespace bungeo
