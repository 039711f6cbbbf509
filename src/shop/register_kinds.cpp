/*
 * Gives the hub, the card carousel and their button factories sharing the record `g`.
 */
#include "shop/register_kinds.h"

#include "core/add_kind.h"
#include "shop/o_buy.h"
#include "shop/o_shop.h"
#include "shop/o_shop_o.h"

namespace bungeo {

void register_shop_kinds(GameDef& def, Global& g) {
  add_kind<o_shop>(def, g);
  add_kind<o_shop_o>(def, g);
  add_kind<o_buy>(def, g);
}

}  // namespace bungeo
