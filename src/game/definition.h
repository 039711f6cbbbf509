#pragma once
#include "engine/world.h"

namespace bungeo {

// The game as the world runs it: every kind with its name and factory, the three rooms, and a
// fresh record for the world built from it.
GameDef game_definition();

}  // namespace bungeo
