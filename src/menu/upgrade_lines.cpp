/*
 * Maps a line number to its level, price, limit, save key and texts, and builds the upgrade list
 * from them. Levels live in the shared game state, and prices are looked up at the current level.
 * s_sh_bread copies texts and price into each button, and a release hands them on to the sheet and
 * to global.shop and global.sysm.
 */
#include "menu/upgrade_lines.h"

#include <array>

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "engine/world.h"
#include "menu/o_menu.h"
#include "menu/o_sh_bread.h"
#include "play/o_sys.h"

namespace bungeo {

namespace {
struct LineText {
  const char* title;
  const char* description;
};

// Indexed by line number, so the rows must keep the order of UpgradeLine.
constexpr std::array<LineText, kLineCount> kLineTexts{{
    {"새로운 붕어빵개발 +", "새로운 붕어빵종류를 개발합니다#붕어빵의 가격이 높아집니다"},
    {"가게 홍보 +", "가게를 홍보합니다#가게의 인지도가 올라서#붕어빵의 가격이 5%증가합니다"},
    {"자동클릭 +", "자동으로 붕어빵을 만듭니다#업그레이드를 할때마다#1초마다 만드는#붕어빵의 갯수가 증가합니다"},
    {"체인점 오픈 +",
     "새로운체인점을 오픈합니다#체인점 하나당 1분마다#붕어빵30개가격을 받습니다#(통장을 눌러주시면됩니다)"},
}};
constexpr LineText kStrengthening{"붕어빵강화 +",
                                  "붕어빵을 더맛있게 강화합니다#50%의 확률로 붕어빵가격이#5%증가합니다"};

// The last level from which each line can still be bought (bread reads the controller's breadmax).
constexpr double kLastBuyablePromotion = 30;
constexpr double kLastBuyableAlba = 9;
constexpr double kLastBuyableChain = 10;
}  // namespace

// The reference points into the game state, so writing through it changes the level itself; any
// number outside 0 to 2 lands on the chain stores.
double& line_level(Global& global, int line) {
  switch (line) {
    case kLineBread:
      return global.bread;
    case kLinePromotion:
      return global.breadmp;
    case kLineAlba:
      return global.breadalba;
    default:
      return global.breadch;
  }
}

double line_price(const Global& global, int line) {
  switch (line) {
    case kLineBread:
      return at_level(arraybreadev, global.bread);
    case kLinePromotion:
      return at_level(arraybreadmp, global.breadmp);
    case kLineAlba:
      return at_level(arraybreaalba, global.breadalba);
    default:
      return at_level(arraybreadch, global.breadch);
  }
}

// The limit itself is still buyable: auto-click at 9 can be bought once more, and at 10 it is
// maxed. Without a controller, bread falls back to kBreadmax.
bool line_maxed(World& w, int line) {
  const Global& global = global_of(w);
  switch (line) {
    case kLineBread: {
      const o_sys* sys = w.first<o_sys>();
      return real_gt(global.bread, sys ? sys->breadmax : kBreadmax);
    }
    case kLinePromotion:
      return real_gt(global.breadmp, kLastBuyablePromotion);
    case kLineAlba:
      return real_gt(global.breadalba, kLastBuyableAlba);
    default:
      return real_gt(global.breadch, kLastBuyableChain);
  }
}

// Levels already saved are found under these names, so renaming one would orphan them.
const char* line_save_key(int line) {
  static constexpr const char* kKeys[kLineCount] = {"bread", "mp", "alba", "ch"};
  return kKeys[line >= 0 && line < kLineCount ? line : kLineChain];
}

static const LineText& text_of(int line, bool strengthening) {
  if (line == kLinePromotion && strengthening) return kStrengthening;
  return kLineTexts[line >= 0 && line < kLineCount ? line : kLineChain];
}

std::string line_title(int line, double level, bool strengthening) {
  return text_of(line, strengthening).title + num_text(level);
}

std::string line_description(int line, bool strengthening) { return text_of(line, strengthening).description; }

bool strengthening_now(const Global& global) { return real_gt(global.breadmp, kPromotionLevels); }

void s_sh_bread(World& w) {
  Global& global = global_of(w);
  for (int i = 0; i < kLineCount; ++i)
    if (auto* b = w.create<o_sh_bread>(OptionButton::kStartX, kListRows[i])) b->sh = i;
  // The list shows the promotion texts for line 1 whatever its level; the sheet swaps in the
  // strengthening texts when it opens.
  w.each<o_sh_bread>([&](o_sh_bread& b) {
    // line() reads sh, so the loop above must have set it first.
    const int line = b.line();
    b.name = line_title(line, line_level(global, line), false);
    b.cont = line_description(line, false);
    b.sysm = line_price(global, line);
  });
  // Half alpha also locks the button: on_release returns unless alpha is 1, so a maxed line opens
  // no sheet.
  w.each<o_sh_bread>([&](o_sh_bread& b) {
    if (line_maxed(w, b.line())) b.alpha = 0.5;
  });
}

}  // namespace bungeo
