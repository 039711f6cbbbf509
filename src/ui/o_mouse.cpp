#include "ui/o_mouse.h"

#include <algorithm>

#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

void o_mouse::on_press_anywhere() {
  click = 1;
  xx = world().mouse_x();
  time = 0;
}

void o_mouse::on_step() {
  if (truthy(click)) mo = world().mouse_x() - xx;
  time += 1;
  if (!truthy(click)) {
    mu += xp;
    xp -= xp / kGlideLoss;
  }
  global.mouse = mu + mo;
}

void o_mouse::on_release_anywhere() {
  click = 0;
  // The average speed of the whole drag; a release in the frame of its press is a drag of one frame.
  xp = (world().mouse_x() - xx) / std::max(time, 1.0);
  mu += mo;  // the drag as of the last step
  mo = 0;
}

void o_mouse::fields(FieldSink& sink) const {
  sink.field("click", click);
  sink.field("xx", xx);
  sink.field("time", time);
  sink.field("mo", mo);
  sink.field("mu", mu);
  sink.field("xp", xp);
}

}  // namespace bungeo
