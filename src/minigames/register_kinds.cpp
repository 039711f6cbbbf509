/*
 * Makes one registration call for each entity class of the minigames, passing all of them the same
 * game definition and the same global record.
 */
#include "minigames/register_kinds.h"

#include "core/add_kind.h"
#include "minigames/o_breadshop.h"
#include "minigames/o_daehye.h"
#include "minigames/o_fish.h"
#include "minigames/o_takbae.h"

namespace bungeo {

void register_minigames_kinds(GameDef& def, Global& g) {
  add_kind<o_breadshop>(def, g);
  add_kind<o_takbae>(def, g);
  add_kind<object46>(def, g);
  add_kind<o_fish>(def, g);
  add_kind<o_fish_p>(def, g);
  add_kind<o_daehye>(def, g);
}

}  // namespace bungeo
