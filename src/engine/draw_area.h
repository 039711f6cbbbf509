#pragma once
// Where a frame's draws land on the canvas, worked out from the draws alone (no renderer): the
// part of a sprite's frame that is drawn, the canvas rectangle each draw can touch, and which
// draws a later opaque draw hides completely. The window leaves the hidden draws out, and the
// headless fill figure counts the same pixels the window blends.
#include <vector>

#include "engine/canvas.h"

namespace bungeo {

// A rectangle in canvas units (or frame units), inclusive-exclusive.
struct Area {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// The part of a sprite frame a draw puts down: the frame's trim rectangle (cut to the draw's
// own part, for a part draw), in frame units, and where in it the draw's position falls.
struct SpritePiece {
  Area rect;
  double ox = 0, oy = 0;  // the position's point, from the rectangle's top-left corner
};
// False when the draw shows nothing of the frame.
bool sprite_piece(const SpriteDraw& d, const SpriteInfo& info, SpritePiece& piece);
// The same for one rectangle of the frame (one of its pieces) instead of its trim rectangle.
bool sprite_piece(const SpriteDraw& d, const SpriteInfo& info, const FrameRect& rect, SpritePiece& piece);
// Whether the draw puts the frame's pieces down one by one: upright and not mirrored (the pieces
// then meet on the very same pixel edges), and the frame has pieces. Otherwise it puts down the
// trim rectangle whole.
bool draws_pieces(const SpriteDraw& d, const SpriteInfo& info);
// The canvas rectangle the piece lands in (around the turned quad, for a turned draw).
Area piece_area(const SpriteDraw& d, const SpritePiece& piece);

// A draw of the frame as the rule below sees it: where it can touch the canvas, and whether it
// paints every pixel of that rectangle over what is under it (an opaque frame or a filled
// rectangle at full alpha, blended normally, upright).
struct DrawBox {
  Area area;
  bool covers = false;
};
// A draw's box; a text's from its width at scale 1 and its font size, with room to spare, so
// that a text is only ever hidden when it surely is.
DrawBox sprite_box(const SpriteDraw& d, const SpriteInfo* info);
DrawBox text_box(const TextDraw& d, double width, double size);
DrawBox rect_box(const RectDraw& d);

// For each draw in drawing order, whether it is hidden: nothing of it lands on the canvas, or a
// later covering draw's rectangle, less a unit at each edge inside the canvas (where its filtered
// edge may let a little through), holds all of it that lands on the canvas. One later cover must
// hold it whole (covers are not joined), so the rule is cheap and never hides what shows.
std::vector<bool> hidden_draws(const std::vector<DrawBox>& boxes);

}  // namespace bungeo
