#include "ending/o_ending_go.h"

#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "engine/world.h"
#include "play/o_sys.h"

namespace bungeo {

// The same backup as the controller's 10-second tick, so that the backup holds the moment the
// fade began.
void o_ending_go::on_create() {
  set_sprite("spr_ending_go");
  image_alpha = 0;
  depth = kDepth;
  if (Storage* s = world().services().storage) {
    if (o_sys* sys = world().first<o_sys>()) sys->key = s_key(global);
    save_backup(*s, global);
  }
}

// A hundred additions of 0.01 land on 1 within the comparison's tolerance: the room changes after
// the hundredth step, when the fade is whole.
void o_ending_go::on_step() {
  image_alpha += kStep;
  if (real_ge(image_alpha, 1)) world().goto_room("ending");
}

}  // namespace bungeo
