/*
 * Adds the overlay and the swipe tracker to the game's kind definitions.
 */
#include "ui/register_kinds.h"

#include "core/add_kind.h"
#include "ui/o_blur.h"
#include "ui/o_mouse.h"

namespace bungeo {

void register_ui_kinds(GameDef& def, Global& g) {
  add_kind<o_blur>(def, g);
  add_kind<o_mouse>(def, g);
}

}  // namespace bungeo
