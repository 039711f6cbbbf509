#pragma once
// The game controller: taps and time into money, every periodic rule, the back key.
#include "core/kinds.h"
#include "platform/entity.h"

namespace bungeo {

class o_sys final : public Entity {
 public:
  static constexpr KindId kKind = kind::o_sys;
  double breadmax = 54;
  double alba = 0;      // auto-click breads owed, growing every frame
  double fish_s0 = 0;   // blessing counter
  double a4 = 0;        // seconds toward the next rainbow gift
  double s2_e = 0;      // seconds toward the next interest payment
  double cclick = 0;    // seconds in a row with at least one press
  double cclick_a = 0;  // 1 once a press counted in the current second
  double review_msg = -1;
  double key = 0;
  double check_msg = -1;  // id of the open auto-clicker number dialog
  double check_number = 0;

  void on_create() override;
  void on_step() override;
  void on_press_anywhere() override;
  void on_held_anywhere() override;
  void on_release_anywhere() override;
  void on_alarm(int n) override;
  void on_dialog(const DialogAnswer& answer) override;
  void on_back_key() override;
  void on_shift_key() override;
  void on_suspend() override;
  void on_draw(Canvas& canvas) override;  // the HUD, in hud.cpp
  void fields(FieldSink& sink) const override;
};

}  // namespace bungeo
