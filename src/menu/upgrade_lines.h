#pragma once
// The four upgrade lines of the upgrade store: new bread, shop promotion (the strengthening gamble
// above level 20), auto-click and chain stores. A line's number is the upgrade-line button's `sh`
// and, while a sheet is open, global.shop.
#include <string>

namespace bungeo {

struct Global;
class World;

enum UpgradeLine { kLineBread = 0, kLinePromotion = 1, kLineAlba = 2, kLineChain = 3 };
inline constexpr int kLineCount = 4;

// Above this promotion level every purchase of line 1 is the strengthening gamble.
inline constexpr double kPromotionLevels = 20;

// The line's level field in the game state.
double& line_level(Global& global, int line);
// Price of the line's next level, at its current level.
double line_price(const Global& global, int line);
// Past its last level: bread above breadmax (54), promotion above 30, auto-click above 9, chain
// stores above 10.
bool line_maxed(World& w, int line);
// The line's key in "bread.ini".
const char* line_save_key(int line);

// The title, followed by `level`. For line 1, `strengthening` picks the strengthening title.
std::string line_title(int line, double level, bool strengthening);
std::string line_description(int line, bool strengthening);
// Line 1 is sold as strengthening from level 21 on.
bool strengthening_now(const Global& global);

// Builds the line list: four upgrade-line buttons easing in on the list's rows, each with its
// sheet's title and description and the price of its next level; maxed lines at half alpha.
void s_sh_bread(World& w);

}  // namespace bungeo
