#include "core/state_dump.h"

#include "core/game_state.h"

namespace bungeo {
void describe_global(FieldSink& sink) {
  global.for_each_field([&](const char* name, double v) { sink.field(name, v); });
}
}  // namespace bungeo
