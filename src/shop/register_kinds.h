#pragma once
#include "engine/world.h"

namespace bungeo {

struct Global;

// Gives the kinds of this folder their factories in `def`, each entity built with the record `g`.
void register_shop_kinds(GameDef& def, Global& g);

}  // namespace bungeo
