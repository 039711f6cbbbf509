#pragma once
// The affordability badge: `spr_buy_ok`, drawn at (x - 110, y - 66) of a button, marks that
// something behind the button can be bought now. Every price is read at the current level, also
// for a line that can no longer be bought: with auto-click at its last level, holding the table's
// next entry still lights the badge.
#include "core/at_level.h"
#include "engine/canvas.h"

namespace bungeo {

struct Global;
class World;

// The money reaches the next level of one of the four upgrade lines.
bool upgrade_affordable(const Global& global);
// The money reaches the next level of one of the five cards.
bool card_affordable(const Global& global);
// The money is above (strictly) the price of the next skin.
bool skin_affordable(const Global& global);

inline constexpr double kBadgeDx = -110;
inline constexpr double kBadgeDy = -66;

// The badge of a button at (x, y) at its normal size, in the drawing alpha in force.
void draw_badge(World& w, Canvas& canvas, double x, double y);

}  // namespace bungeo
