#pragma once
// The game controller: taps and time into money, every periodic rule, the back key.
#include "core/game_state.h"
#include "core/kinds.h"
#include "engine/entity.h"

namespace bungeo {

class o_player;

class o_sys final : public GameEntity {
 public:
  using GameEntity::GameEntity;
  static constexpr KindId kKind = kind::o_sys;

  // Alarms.
  static constexpr int kBatchAlarm = 0;     // puts the baker back 2 frames after an auto-click batch
  static constexpr int kBankbookAlarm = 1;  // the chain-store bankbook; re-armed by the bankbook
  static constexpr int kSecondAlarm = 2;    // the per-second tick
  static constexpr int kTenSecondAlarm = 4;
  static constexpr int kIdleAlarm = 5;  // the baker falls asleep after 5 minutes without a press
  static constexpr double kBankbookFrames = 3600;
  static constexpr double kIdleFrames = 18000;
  // More seconds in a row than this with a press in each, and the player must type a number.
  static constexpr double kAutoClickerSeconds = 600;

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

  // The income of one bread now: its price times the promotion bonus, doubled by each live giant bread.
  double bread_income() const;
  // The auto-clicker prompt for the number r.
  static std::string check_prompt(double r);

 private:
  o_player* baker() const;
  bool baker_awake() const;
  // The baker dips and a bread flies out of the stall.
  void throw_bread();
  void second_tick();
  void ten_second_tick();
  void check_auto_clicker();
  // Everything since the last ticks goes to the save files before the game stops.
  void save_before_leaving();
};

}  // namespace bungeo
