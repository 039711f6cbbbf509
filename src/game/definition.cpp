#include "game/definition.h"

#include <memory>
#include <string>

#include "collection/register_kinds.h"
#include "core/game_state.h"
#include "core/kinds.h"
#include "core/register_kinds.h"
#include "ending/register_kinds.h"
#include "menu/register_kinds.h"
#include "minigames/register_kinds.h"
#include "play/register_kinds.h"
#include "popups/register_kinds.h"
#include "prompts/register_kinds.h"
#include "shop/register_kinds.h"
#include "ui/register_kinds.h"

namespace bungeo {

GameDef game_definition() {
  GameDef def;
  auto record = std::make_shared<Global>();
  Global& g = *record;
  def.record = std::move(record);
  def.kinds.resize(kind::kCount);
  for (KindId k = 0; k < kind::kCount; ++k) def.kinds[k].name = std::string(kind::kNames[k]);
  // Each subsystem gives its own kinds their factories.
  register_core_kinds(def, g);
  register_play_kinds(def, g);
  register_ui_kinds(def, g);
  register_menu_kinds(def, g);
  register_popups_kinds(def, g);
  register_shop_kinds(def, g);
  register_minigames_kinds(def, g);
  register_collection_kinds(def, g);
  register_prompts_kinds(def, g);
  register_ending_kinds(def, g);

  // The press-safe group o_bread_click: a press over one of these does not close the overlay.
  // Every control that is pressed while its menu is to stay open is a member: the option buttons
  // of every list (categories, upgrade lines, book, settings), the upgrade sheet and its buy button,
  // the shop hub, the card carousel and the buy/enter button, the collection book and the leaderboard screen, both
  // pickers and their arrows, and the fishing panel, which casts on a press and ends with the overlay. The popups, the
  // bankbook and its payout popup are members too, so that collecting a payout while a menu is open does not close the
  // menu.
  for (KindId k : {kind::o_mn_bread,    kind::o_sh_bread,  kind::o_bk_bread, kind::o_st_bread,  kind::o_paper,
                   kind::o_ok,          kind::o_shop,      kind::o_shop_o,   kind::o_buy,       kind::o_book,
                   kind::o_book_player, kind::o_book_back, kind::o_next,     kind::o_undo,      kind::o_fish,
                   kind::o_bread_p,     kind::o_bread_up,  kind::o_skin_p,   kind::o_breadshop, kind::o_breadshop_p,
                   kind::o_rank})
    def.kinds[k].press_safe = true;
  // While a popup is up, a press anywhere only closes the popup: a press outside the sheet must not
  // close the menu under a popup that hides it, or the sheet and its buy button would be left
  // standing over a live field. The controller and the giant bread still see the press.
  for (KindId k : {kind::o_bread_p, kind::o_bread_up, kind::o_skin_p, kind::o_breadshop_p})
    def.kinds[k].covers_presses = true;

  def.rooms = {
      {"start", {{kind::o_start, 240, 360}}},
      {"play",
       {{kind::o_sys, 0, 0},
        {kind::o_player, 240, 310},
        {kind::o_money, 240, 32},
        {kind::o_menu, 240, 668},
        {kind::o_back, 0, 0},
        {kind::o_q, 0, 0},
        {kind::o_mouse, 0, 0},
        {kind::o_cheat, 0, 0},
        {kind::o_tu, 240, 112}}},
      {"ending", {{kind::o_ending, 0, 0}}},
  };
  // The loading screen: its backdrop and the logo.
  def.first_pictures = {"spr_start_back", "spr_start"};
  return def;
}

}  // namespace bungeo
