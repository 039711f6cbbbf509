#pragma once
// Motion blur: an entity that moved or turned during the frame is drawn as a trail of faint
// copies back to where it stood when the frame began, or a fan of copies turned further.
// The effect remembers nothing beyond one frame.
#include "engine/canvas.h"
#include "engine/entity.h"

namespace bungeo {

struct Global;

// What one user of the blur keeps.
struct Blur {
  int self_sprite = -1;
  double _rotation = 0;      // rotation made during the current frame
  double prev_rotation = 0;  // rotation when the frame began
};

// The effect on, at full quality.
void nBlurInit(Global& global);
// `sprite` -1 takes the entity's own sprite.
void nBlurCreate(const Entity& e, Blur& b, int sprite = -1);
void nBlurBeginStep(const Entity& e, Blur& b);
void nBlurEndStep(const Entity& e, Blur& b);
void nBlurDraw(const Entity& e, const Blur& b, Canvas& canvas);
// As nBlurDraw, with the overlay spr_non (frame zz) over every copy and once on top.
void nBlurDraw2(const Entity& e, const Blur& b, Canvas& canvas, double zz);

}  // namespace bungeo
