/*
 * Hands the popup classes, and the sparkle that o_bread_up creates, to add_kind with the same
 * definition and game state.
 */
#include "popups/register_kinds.h"

#include "core/add_kind.h"
#include "popups/o_bread_up.h"
#include "popups/o_breadshop_p.h"
#include "popups/popup_family.h"

namespace bungeo {

void register_popups_kinds(GameDef& def, Global& g) {
  add_kind<o_bread_p>(def, g);
  add_kind<o_bread_up>(def, g);
  add_kind<o_up_p>(def, g);
  add_kind<o_skin_p>(def, g);
  add_kind<o_breadshop_p>(def, g);
}

}  // namespace bungeo
