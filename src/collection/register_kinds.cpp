/*
 * Gives the six collection kinds their factories; each factory keeps a pointer to the record
 * passed in, so that record must outlive the definition.
 */
#include "collection/register_kinds.h"

#include "collection/arrows.h"
#include "collection/o_bk_bread.h"
#include "collection/o_book.h"
#include "collection/pickers.h"
#include "core/add_kind.h"

namespace bungeo {

void register_collection_kinds(GameDef& def, Global& g) {
  add_kind<o_bk_bread>(def, g);
  add_kind<o_book>(def, g);
  add_kind<o_book_player>(def, g);
  add_kind<o_book_back>(def, g);
  add_kind<o_next>(def, g);
  add_kind<o_undo>(def, g);
}

}  // namespace bungeo
