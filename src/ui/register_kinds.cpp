#include "ui/register_kinds.h"

#include "core/add_kind.h"
#include "ui/o_blur.h"
#include "ui/o_bread_up.h"
#include "ui/o_breadshop_p.h"
#include "ui/o_menu.h"
#include "ui/o_mn_bread.h"
#include "ui/o_mouse.h"
#include "ui/o_ok.h"
#include "ui/o_paper.h"
#include "ui/o_sh_bread.h"
#include "ui/popup_family.h"

namespace bungeo {

void register_ui_kinds(GameDef& def, Global& g) {
  add_kind<o_menu>(def, g);
  add_kind<o_blur>(def, g);
  add_kind<o_mn_bread>(def, g);
  add_kind<o_sh_bread>(def, g);
  add_kind<o_paper>(def, g);
  add_kind<o_ok>(def, g);
  add_kind<o_bread_p>(def, g);
  add_kind<o_bread_up>(def, g);
  add_kind<o_up_p>(def, g);
  add_kind<o_skin_p>(def, g);
  add_kind<o_breadshop_p>(def, g);
  add_kind<o_mouse>(def, g);
}

}  // namespace bungeo
