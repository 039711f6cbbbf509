/*
 * Adds the menu's entity kinds to the game definition, handing each the same shared game state;
 * o_st_bread, for one, creates o_rank by its kind id.
 */
#include "menu/register_kinds.h"

#include "core/add_kind.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "menu/o_ok.h"
#include "menu/o_paper.h"
#include "menu/o_rank.h"
#include "menu/o_sh_bread.h"
#include "menu/o_st_bread.h"

namespace bungeo {

void register_menu_kinds(GameDef& def, Global& g) {
  add_kind<o_menu>(def, g);
  add_kind<o_mn_bread>(def, g);
  add_kind<o_sh_bread>(def, g);
  add_kind<o_paper>(def, g);
  add_kind<o_ok>(def, g);
  add_kind<o_st_bread>(def, g);
  add_kind<o_rank>(def, g);
}

}  // namespace bungeo
