/*
 * Hands the game definition and the same Global to add_kind for each of the four ending kinds.
 */
#include "ending/register_kinds.h"

#include "core/add_kind.h"
#include "ending/o_end.h"
#include "ending/o_ending.h"
#include "ending/o_ending_go.h"

namespace bungeo {

void register_ending_kinds(GameDef& def, Global& g) {
  add_kind<o_end>(def, g);
  add_kind<o_ending_go>(def, g);
  add_kind<o_ending>(def, g);
  add_kind<o_ending_nope>(def, g);
}

}  // namespace bungeo
