#include "game/definition.h"

#include <memory>

#include "collection/arrows.h"
#include "collection/o_bk_bread.h"
#include "collection/o_book.h"
#include "collection/o_st_bread.h"
#include "collection/pickers.h"
#include "core/game_state.h"
#include "core/kinds.h"
#include "core/o_start.h"
#include "ending/o_end.h"
#include "ending/o_ending.h"
#include "ending/o_ending_go.h"
#include "minigames/o_breadshop.h"
#include "minigames/o_daehye.h"
#include "minigames/o_fish.h"
#include "minigames/o_takbae.h"
#include "play/field_layers.h"
#include "play/o_bread_s0.h"
#include "play/o_human.h"
#include "play/o_p.h"
#include "play/o_player.h"
#include "play/o_sys.h"
#include "play/particles.h"
#include "prompts/o_ad.h"
#include "prompts/o_cheat.h"
#include "prompts/o_face.h"
#include "shop/o_buy.h"
#include "shop/o_shop.h"
#include "shop/o_shop_o.h"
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

namespace {
// Each new entity is handed the record of the world this definition is for.
template <class T>
std::function<std::unique_ptr<Entity>()> make(Global* record) {
  return [record] { return std::make_unique<T>(*record); };
}
}  // namespace

GameDef game_definition() {
  GameDef def;
  auto record = std::make_shared<Global>();
  Global* g = record.get();
  def.record = std::move(record);
  def.kinds.resize(kind::kCount);
  auto name = [&](KindId k, const char* n) { def.kinds[k].name = n; };
  // Names first, so that dumps and scripts can speak of kinds that are not built yet.
  name(kind::o_sys, "o_sys");
  name(kind::o_player, "o_player");
  name(kind::o_money, "o_money");
  name(kind::o_menu, "o_menu");
  name(kind::o_back, "o_back");
  name(kind::o_q, "o_q");
  name(kind::o_mouse, "o_mouse");
  name(kind::o_cheat, "o_cheat");
  name(kind::o_tu, "o_tu");
  name(kind::o_start, "o_start");
  name(kind::o_p, "o_p");
  name(kind::o_human, "o_human");
  name(kind::o_e, "o_e");
  name(kind::o_dice, "o_dice");
  name(kind::o_bread_s0, "o_bread_s0");
  name(kind::object30, "object30");
  name(kind::o_blur, "o_blur");
  name(kind::o_mn_bread, "o_mn_bread");
  name(kind::o_sh_bread, "o_sh_bread");
  name(kind::o_paper, "o_paper");
  name(kind::o_ok, "o_ok");
  name(kind::o_bread_p, "o_bread_p");
  name(kind::o_bread_up, "o_bread_up");
  name(kind::o_up_p, "o_up_p");
  name(kind::o_skin_p, "o_skin_p");
  name(kind::o_breadshop_p, "o_breadshop_p");
  name(kind::o_face, "o_face");
  name(kind::o_ad, "o_ad");
  name(kind::o_end, "o_end");
  name(kind::o_ending_go, "o_ending_go");
  name(kind::o_ending, "o_ending");
  name(kind::o_ending_nope, "o_ending_nope");
  name(kind::o_breadshop, "o_breadshop");
  name(kind::o_takbae, "o_takbae");
  name(kind::object46, "object46");
  name(kind::o_fish, "o_fish");
  name(kind::o_fish_p, "o_fish_p");
  name(kind::o_daehye, "o_daehye");
  name(kind::o_shop, "o_shop");
  name(kind::o_shop_o, "o_shop_o");
  name(kind::o_buy, "o_buy");
  name(kind::o_next, "o_next");
  name(kind::o_undo, "o_undo");
  name(kind::o_st_bread, "o_st_bread");
  name(kind::o_book, "o_book");
  name(kind::o_book_back, "o_book_back");
  name(kind::o_book_player, "o_book_player");
  name(kind::o_bk_bread, "o_bk_bread");

  // Factories of the kinds that are built, one line each.
  def.kinds[kind::o_sys].factory = make<o_sys>(g);
  def.kinds[kind::o_start].factory = make<o_start>(g);
  def.kinds[kind::o_player].factory = make<o_player>(g);
  def.kinds[kind::o_money].factory = make<o_money>(g);
  def.kinds[kind::o_back].factory = make<o_back>(g);
  def.kinds[kind::o_q].factory = make<o_q>(g);
  def.kinds[kind::o_tu].factory = make<o_tu>(g);
  def.kinds[kind::o_p].factory = make<o_p>(g);
  def.kinds[kind::o_human].factory = make<o_human>(g);
  def.kinds[kind::o_e].factory = make<o_e>(g);
  def.kinds[kind::o_dice].factory = make<o_dice>(g);
  def.kinds[kind::o_bread_s0].factory = make<o_bread_s0>(g);
  def.kinds[kind::object30].factory = make<object30>(g);
  def.kinds[kind::o_menu].factory = make<o_menu>(g);
  def.kinds[kind::o_blur].factory = make<o_blur>(g);
  def.kinds[kind::o_mn_bread].factory = make<o_mn_bread>(g);
  def.kinds[kind::o_sh_bread].factory = make<o_sh_bread>(g);
  def.kinds[kind::o_paper].factory = make<o_paper>(g);
  def.kinds[kind::o_ok].factory = make<o_ok>(g);
  def.kinds[kind::o_bread_p].factory = make<o_bread_p>(g);
  def.kinds[kind::o_bread_up].factory = make<o_bread_up>(g);
  def.kinds[kind::o_up_p].factory = make<o_up_p>(g);
  def.kinds[kind::o_skin_p].factory = make<o_skin_p>(g);
  def.kinds[kind::o_breadshop_p].factory = make<o_breadshop_p>(g);
  def.kinds[kind::o_mouse].factory = make<o_mouse>(g);
  def.kinds[kind::o_bk_bread].factory = make<o_bk_bread>(g);
  def.kinds[kind::o_book].factory = make<o_book>(g);
  def.kinds[kind::o_book_player].factory = make<o_book_player>(g);
  def.kinds[kind::o_book_back].factory = make<o_book_back>(g);
  def.kinds[kind::o_next].factory = make<o_next>(g);
  def.kinds[kind::o_undo].factory = make<o_undo>(g);
  def.kinds[kind::o_st_bread].factory = make<o_st_bread>(g);
  def.kinds[kind::o_ad].factory = make<o_ad>(g);
  def.kinds[kind::o_face].factory = make<o_face>(g);
  def.kinds[kind::o_cheat].factory = make<o_cheat>(g);
  def.kinds[kind::o_end].factory = make<o_end>(g);
  def.kinds[kind::o_ending_go].factory = make<o_ending_go>(g);
  def.kinds[kind::o_ending].factory = make<o_ending>(g);
  def.kinds[kind::o_ending_nope].factory = make<o_ending_nope>(g);
  def.kinds[kind::o_shop].factory = make<o_shop>(g);
  def.kinds[kind::o_shop_o].factory = make<o_shop_o>(g);
  def.kinds[kind::o_buy].factory = make<o_buy>(g);
  def.kinds[kind::o_breadshop].factory = make<o_breadshop>(g);
  def.kinds[kind::o_takbae].factory = make<o_takbae>(g);
  def.kinds[kind::object46].factory = make<object46>(g);
  def.kinds[kind::o_fish].factory = make<o_fish>(g);
  def.kinds[kind::o_fish_p].factory = make<o_fish_p>(g);
  def.kinds[kind::o_daehye].factory = make<o_daehye>(g);

  // The press-safe group o_bread_click: a press over one of these does not close the overlay.
  // Every control that is pressed while its menu is to stay open is a member: the option buttons
  // of every list (categories, upgrade lines, book, settings), the upgrade sheet and its buy button,
  // the shop hub, the card carousel and the buy/enter button, the collection book, both pickers and
  // their arrows, and the fishing panel, which casts on a press and ends with the overlay. The
  // popups, the bankbook and its payout popup are members too, so that collecting a payout while
  // a menu is open does not close the menu.
  for (KindId k : {kind::o_mn_bread,    kind::o_sh_bread,  kind::o_bk_bread, kind::o_st_bread,  kind::o_paper,
                   kind::o_ok,          kind::o_shop,      kind::o_shop_o,   kind::o_buy,       kind::o_book,
                   kind::o_book_player, kind::o_book_back, kind::o_next,     kind::o_undo,      kind::o_fish,
                   kind::o_bread_p,     kind::o_bread_up,  kind::o_skin_p,   kind::o_breadshop, kind::o_breadshop_p})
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
  return def;
}

}  // namespace bungeo
