#pragma once
// The upgrade sheet: the open line's title, description, price and whether the money reaches it.
// It grows in, gets its buy button once at full size, goes back to the line list on a press off
// it or on the back key, and closes the whole menu when its line has been bought to the end.
#include <string>

#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_paper final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_paper;
  std::string name;  // title
  std::string cont;  // description
  double des = 0;    // closing flag

  void on_create() override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_back_key() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  // Where the buy button is created, from the sheet's position (it then moves itself down).
  static constexpr double kButtonDx = -16, kButtonDy = -16;

 private:
  void back_to_list();
};

// The price and the status line under the description: "###가격: " and the price in the hundreds
// form, then "#구매가능" when the money reaches it, else "#돈부족: " and the shortage.
std::string sheet_price_text(double price, double money);

}  // namespace bungeo
