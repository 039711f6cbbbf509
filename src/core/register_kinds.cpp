/*
 * Gives the loading screen its factory, bound to the caller's record.
 */
#include "core/register_kinds.h"

#include "core/add_kind.h"
#include "core/o_start.h"

namespace bungeo {

void register_core_kinds(GameDef& def, Global& g) { add_kind<o_start>(def, g); }

}  // namespace bungeo
