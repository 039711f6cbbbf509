/*
 * Builds the page texts of both carousels and ties each card number to its level and its price
 * table. The texts are finished strings, so a level or record that changes later shows only once
 * the caller builds them again. A purchase checks card_maxed and card_price, then raises the level
 * through the reference card_level returns.
 */
#include "shop/shop_texts.h"

#include <algorithm>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"

namespace bungeo {

std::array<std::string, kShopPages> hub_titles() {
  return {"카드", "스킨박스", "붕어빵낚시", "붕어빵대회", "준비중입니다!"};
}

std::array<std::string, kShopPages> hub_descriptions(const Global& global) {
  return {"카드를 업그레이드시켜서#능력을 얻어보세요", "랜덤으로 스킨을 얻을수있습니다",
          "붕어빵을 낚시합시다#최고기록: " + num_text(global.bestpish),
          "대회에서 기록을 세워보세요#최고기록: " + num_text(global.besttouch),
          "더많은 컨텐츠를 준비중입니다!#감사합니다"};
}

std::array<std::string, kShopPages> card_titles() {
  return {"붕어빵의 축복", "럭키다이스", "성장", "배달서비스", "붕어빵의 무지개"};
}

// The figures come from the levels: s_0 at 3 reads 7 seconds, s_1 at 2 reads 20%, s_3 at 2 reads
// 10 times. The form changes only the first and last texts.
std::array<std::string, kShopPages> card_descriptions(const Global& global, CardForm form) {
  const bool opening = form == CardForm::kOpening;
  return {
      std::string(opening ? "클릭 100번을 할때마다 거대붕어빵이#출현해" : "클릭 200번을 할때마다 거대붕어빵이#출현해") +
          num_text(global.s_0 + 4) + "초동안 버는돈이 2배가 됩니다#업그레이드할경우지속시간이 길어집니다",
      "클릭했을때 10%확률로#얻는돈이 " + num_text(global.s_1 * 10) + "%늘어납니다#업그레이드하면 얻는돈이 증가합니다",
      "1분마다 가지고있는돈이#" + num_text(global.s_2) + "%늘어납니다#업그레이드하면 1% 증가합니다",
      "배달서비스를 시작합니다#10초마다 터치할때 돈을 얻습니다#(현재 붕어빵가격의 " + num_text(global.s_3 * 5) + "배)",
      std::string(opening ? "붕어빵의 축복 지속시간을 늘려주고#5초마다 붕어빵의 축복#클릭"
                          : "붕어빵의 축복효과를 증폭시키고#5초마다 붕어빵의 축복#클릭") +
          num_text(global.s_4) + "회를 얻습니다",
  };
}

double& card_level(Global& global, int card) {
  // A card out of range goes to the nearest end, -1 to card 0 and 9 to card 4. card_maxed and
  // card_price clamp the same way, which keeps level and table on one card.
  switch (std::clamp(card, 0, kShopPages - 1)) {
    case 0:
      return global.s_0;
    case 1:
      return global.s_1;
    case 2:
      return global.s_2;
    case 3:
      return global.s_3;
    default:
      return global.s_4;
  }
}

namespace {
// N is deduced from the table's type: with 10 prices, level 9 is the last.
template <std::size_t N>
bool at_last_level(const std::array<double, N>& /*table*/, double level) {
  return real_ge(level, static_cast<double>(N - 1));
}
}  // namespace

bool card_maxed(Global& global, int card) {
  const double level = card_level(global, card);
  switch (std::clamp(card, 0, kShopPages - 1)) {
    case 0:
      return at_last_level(arrays0, level);
    case 1:
      return at_last_level(arrays1, level);
    case 2:
      return at_last_level(arrays2, level);
    case 3:
      return at_last_level(arrays3, level);
    default:
      return at_last_level(arrays4, level);
  }
}

double card_price(Global& global, int card) {
  const double level = card_level(global, card);
  switch (std::clamp(card, 0, kShopPages - 1)) {
    case 0:
      return at_level(arrays0, level);
    case 1:
      return at_level(arrays1, level);
    case 2:
      return at_level(arrays2, level);
    case 3:
      return at_level(arrays3, level);
    default:
      return at_level(arrays4, level);
  }
}

}  // namespace bungeo
