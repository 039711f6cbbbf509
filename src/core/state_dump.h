#pragma once
#include "engine/entity.h"

namespace bungeo {
// Lists the game's record by field name, for dumps.
void describe_global(FieldSink& sink);
}  // namespace bungeo
