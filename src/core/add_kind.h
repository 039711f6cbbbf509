#pragma once
// How a subsystem gives one of its kinds its factory.
#include <memory>

#include "core/game_state.h"
#include "engine/world.h"

namespace bungeo {

// The kind T (by its kKind) is built by `new T(record)`: each new entity gets the record of the
// world the definition is for.
template <class T>
void add_kind(GameDef& def, Global& record) {
  Global* g = &record;
  def.kinds[T::kKind].factory = [g] { return std::make_unique<T>(*g); };
}

}  // namespace bungeo
