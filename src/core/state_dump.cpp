/*
 * Forwards the world record's fields to a sink.
 */
#include "core/state_dump.h"

#include <string>

#include "core/game_state.h"

namespace bungeo {
void describe_global(World& world, FieldSink& sink) {
  // The string copy guarantees the name's terminating NUL.
  global_of(world).for_each_field([&](std::string_view name, double v) { sink.field(std::string(name).c_str(), v); });
}
}  // namespace bungeo
