#pragma once
#include "engine/entity.h"

namespace bungeo {
// Lists the world's record by field name, for dumps.
void describe_global(World& world, FieldSink& sink);
}  // namespace bungeo
