/*
 * Hands the entity classes of the play field to add_kind one by one, with the same game definition
 * and game state.
 */
#include "play/register_kinds.h"

#include "core/add_kind.h"
#include "play/field_layers.h"
#include "play/o_bread_s0.h"
#include "play/o_human.h"
#include "play/o_p.h"
#include "play/o_player.h"
#include "play/o_sys.h"
#include "play/particles.h"

namespace bungeo {

// A class left out here is not registered by this call, so a new one needs its own line.
void register_play_kinds(GameDef& def, Global& g) {
  add_kind<o_sys>(def, g);
  add_kind<o_player>(def, g);
  add_kind<o_money>(def, g);
  add_kind<o_back>(def, g);
  add_kind<o_q>(def, g);
  add_kind<o_tu>(def, g);
  add_kind<o_p>(def, g);
  add_kind<o_human>(def, g);
  add_kind<o_e>(def, g);
  add_kind<o_dice>(def, g);
  add_kind<o_bread_s0>(def, g);
  add_kind<object30>(def, g);
}

}  // namespace bungeo
