/*
 * Resolves a save key to its record field by linear scan: "mp" finds breadmp.
 */
#include "core/game_state.h"

namespace bungeo {

const SavedField* find_saved_field(std::string_view key) {
  for (const SavedField& field : kSavedFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

}  // namespace bungeo
