#pragma once
// The two button behaviours that every menu shares; a kind derives from one of them and adds its
// own release action (on_release) and whatever else it does.
//
// Option button: a list entry. It is created beyond the right edge (x = 618) on its row, eases in
// to its home xx = creation x - 250 by a quarter of the gap per frame, shrinks toward 0.9 while
// held, and slides out to the right at its kind's closing speed once `des` is 1, which it copies
// from the overlay as soon as the overlay starts closing. Its frame is its entry in the list and
// is set by its creator; the sprite never animates by itself. It is drawn with motion blur.
//
// Push button: grows in from x-scale 0 by a fifth of the gap per frame and snaps to exactly 1 on
// its 16th step, shrinks toward 0.9 while held (and neither grows nor snaps then), and shrinks away
// by 0.1 per frame once `des` is 1.
//
// A kind that overrides a handler these classes define calls the base version from it (or the
// named step helper) unless it means to replace the behaviour.
#include "core/game_state.h"
#include "engine/entity.h"
#include "render/blur.h"

namespace bungeo {

class OptionButton : public GameEntity {
 public:
  double xx = 0;   // home x
  double des = 0;  // closing flag

  void on_create() override;
  void on_step() override { option_step(); }
  void on_held() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  static constexpr double kStartX = 618;     // beyond the right edge of the 480-wide canvas
  static constexpr double kHomeShift = 250;  // home x = creation x - 250
  static constexpr double kGoneShift = 300;  // destroyed once past home + 300

 protected:
  OptionButton(Global& g, const char* sprite, double closing_speed)
      : GameEntity(g), sprite_(sprite), closing_speed_(closing_speed) {}
  // The slide in or out, then following the overlay. False when the button has gone.
  bool option_step();
  // Whether the affordability badge is drawn over the button.
  virtual bool badge() const { return false; }

 private:
  const char* sprite_;
  double closing_speed_;
  Blur blur_;
};

class PushButton : public GameEntity {
 public:
  double a = 0;    // 1 while the pointer holds the button
  double des = 0;  // closing flag

  void on_create() override;
  void on_step() override { push_step(); }
  void on_held() override;
  void on_release_anywhere() override;
  void fields(FieldSink& sink) const override;

 protected:
  enum class Closing {
    kEven,       // the y-scale follows the x-scale every frame: the button shrinks evenly
    kWidthOnly,  // the y-scale follows only while growing: closing narrows it and keeps its height
  };
  // `still`: stop the sprite's animation and hold the frame the creator gives.
  PushButton(Global& g, const char* sprite, bool still, Closing closing)
      : GameEntity(g), sprite_(sprite), still_(still), closing_(closing) {}
  // Growing or closing. False when the button has gone.
  bool push_step();

 private:
  const char* sprite_;
  bool still_;
  Closing closing_;
};

}  // namespace bungeo
