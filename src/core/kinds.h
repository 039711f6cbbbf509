#pragma once
// Every entity kind of the game, in one list: the enum of kind ids and the kinds' names follow it,
// in its order. Each subsystem gives its own kinds their factories (its register_kinds.cpp); the
// game's definition (src/game/) puts the subsystems together.
#include <array>
#include <string_view>

#include "engine/entity.h"

// clang-format off
#define BUNGEO_KINDS(X) X(o_sys) X(o_player) X(o_money) X(o_menu) X(o_back) X(o_q) X(o_mouse) X(o_cheat) \
  X(o_tu) X(o_start) X(o_p) X(o_human) X(o_e) X(o_dice) X(o_bread_s0) X(object30) X(o_blur) X(o_mn_bread) \
  X(o_sh_bread) X(o_paper) X(o_ok) X(o_bread_p) X(o_bread_up) X(o_up_p) X(o_skin_p) X(o_breadshop_p) \
  X(o_face) X(o_ad) X(o_end) X(o_ending_go) X(o_ending) X(o_ending_nope) X(o_breadshop) X(o_takbae) \
  X(object46) X(o_fish) X(o_fish_p) X(o_daehye) X(o_shop) X(o_shop_o) X(o_buy) X(o_next) X(o_undo) \
  X(o_st_bread) X(o_book) X(o_book_back) X(o_book_player) X(o_bk_bread) X(o_rank)
// clang-format on

namespace bungeo::kind {

enum : KindId {
#define BUNGEO_KIND_ID(name) name,
  BUNGEO_KINDS(BUNGEO_KIND_ID)
#undef BUNGEO_KIND_ID
      kCount
};

// The name of every kind, by its id.
inline constexpr std::array<std::string_view, kCount> kNames{
#define BUNGEO_KIND_NAME(name) #name,
    BUNGEO_KINDS(BUNGEO_KIND_NAME)
#undef BUNGEO_KIND_NAME
};

}  // namespace bungeo::kind
