#pragma once
// The special shop's tables: the titles and descriptions of the hub's pages and of the five cards,
// each card's level and the price of its next level.
#include <array>
#include <string>

namespace bungeo {

struct Global;

inline constexpr int kShopPages = 5;

// The hub's pages, by their page index.
enum ShopPage { kPageCards = 0, kPageSkinBox = 1, kPageFishing = 2, kPageContest = 3, kPageSoon = 4 };

std::array<std::string, kShopPages> hub_titles();
// The fishing and contest pages carry the best records as they are at this moment.
std::array<std::string, kShopPages> hub_descriptions(const Global& global);

std::array<std::string, kShopPages> card_titles();
// The descriptions of the five cards at their current levels. The opening form is shown when the
// cards open; after a release on the buy button the giant-bread card counts 200 clicks and the
// rainbow card speaks of amplifying the blessing.
enum class CardForm { kOpening, kAfterPress };
std::array<std::string, kShopPages> card_descriptions(const Global& global, CardForm form);

// global.s_0 ... global.s_4.
double& card_level(Global& global, int card);
// The price of card `card`'s next level; `ceiling` when it is at its last level.
double card_price(Global& global, int card);
// True when card `card` stands at the last level of its table and can be bought no further.
bool card_maxed(Global& global, int card);

}  // namespace bungeo
