/*
 * Gives the three prompt kinds their factories in `def`, all built with the same record `g`.
 */
#include "prompts/register_kinds.h"

#include "core/add_kind.h"
#include "prompts/o_ad.h"
#include "prompts/o_cheat.h"
#include "prompts/o_face.h"

namespace bungeo {

void register_prompts_kinds(GameDef& def, Global& g) {
  add_kind<o_ad>(def, g);
  add_kind<o_face>(def, g);
  add_kind<o_cheat>(def, g);
}

}  // namespace bungeo
