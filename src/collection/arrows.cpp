/*
 * Gives each arrow its depth and sprite frame after the base class's setup, and steps the shared
 * global.next on release.
 */
#include "collection/arrows.h"

#include "core/game_state.h"
#include "ui/ui_depth.h"

namespace bungeo {

void o_next::on_create() {
  PushButton::on_create();
  depth = ui_depth::kSheetButton;
  image_index = 0;
}

void o_next::on_release() { global.next += 1; }

void o_undo::on_create() {
  PushButton::on_create();
  depth = ui_depth::kSheetButton;
  image_index = 1;
}

void o_undo::on_release() { global.next -= 1; }

}  // namespace bungeo
