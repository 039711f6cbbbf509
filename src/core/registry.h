#pragma once
#include "engine/world.h"

namespace bungeo {

// The game as the world runs it: every kind with its name and factory, and the three rooms.
GameDef game_definition();

}  // namespace bungeo
