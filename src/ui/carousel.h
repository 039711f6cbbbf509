#pragma once
// What the carousels share (the special-shop hub, the card carousel and the collection book): the
// paging rule over the swipe tracker's settled offset, and the layout of the two shop carousels.
// A carousel keeps its page index as its frame and stands at x = 240.
#include "engine/canvas.h"
#include "engine/entity.h"

namespace bungeo {

class World;

// A settled offset beyond this many units turns one page.
inline constexpr double kPageTurn = 150;
// Items of the layout stand this far apart.
inline constexpr double kItemSpacing = 200;

// For a carousel's creation: global.mouse = 0 and the tracker's mu = 0, so that no swipe left over
// from before turns a page. A fling still gliding carries on into the carousel.
void reset_swipe(World& w);

// The paging rule, every step: when |mu| > 150 the page moves one against the sign of mu (a
// settled swipe to the right goes back, one to the left forward) and mu is consumed; then the page
// is clamped to 0 ... last. True when a page turned, false for no turn and for a turn clamped away
// at either end.
bool turn_page(World& w, double& page, double last_page);

// The layout of the hub and the card carousel at (x, y), page i (its frame), x-scale s and last page
// L: the neighbours i+2, i+1, i-1, i-2 that exist, 200 apart at 0.8 s, then the current item at s,
// all shifted by global.mouse.
void draw_carousel(Canvas& canvas, const Entity& carousel, double last_page);

}  // namespace bungeo
