#pragma once
// Every entity kind of the game, by its name. The registry (registry.cpp) gives each its factory;
// a kind without one is not built yet and creating it makes nothing.
#include "engine/entity.h"

namespace bungeo::kind {

enum : KindId {
  o_sys,
  o_player,
  o_money,
  o_menu,
  o_back,
  o_q,
  o_mouse,
  o_cheat,
  o_tu,
  o_start,
  o_p,
  o_human,
  o_e,
  o_dice,
  o_bread_s0,
  object30,
  o_blur,
  o_mn_bread,
  o_sh_bread,
  o_paper,
  o_ok,
  o_bread_p,
  o_bread_up,
  o_up_p,
  o_skin_p,
  o_breadshop_p,
  o_face,
  o_ad,
  o_end,
  o_ending_go,
  o_ending,
  o_ending_nope,
  o_breadshop,
  o_takbae,
  object46,
  o_fish,
  o_fish_p,
  o_daehye,
  o_shop,
  o_shop_o,
  o_buy,
  o_next,
  o_undo,
  o_st_bread,
  o_book,
  o_book_back,
  o_book_player,
  o_bk_bread,
  kCount
};

}  // namespace bungeo::kind
