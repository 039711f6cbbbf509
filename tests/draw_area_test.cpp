// What a draw puts on the canvas, from the draws alone: the trimmed part of a frame lands where the
// whole frame would have put it, and a draw is left out only when a later opaque draw surely hides
// all of it.
#include "engine/draw_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace bungeo {
namespace {

// A 40 x 30 frame whose origin is (10, 20); its visible part is the rectangle 12,4 - 30,24.
SpriteInfo trimmed() {
  SpriteInfo s;
  s.name = "t";
  s.frames = 2;
  s.width = 40, s.height = 30;
  s.xorigin = 10, s.yorigin = 20;
  s.trims = {{12, 4, 30, 24}, {0, 0, 0, 0}};
  return s;
}

// Where the frame point (u, v) lands for a draw at (x, y) scaled by (xs, ys), upright.
std::pair<double, double> lands(const SpriteDraw& d, const SpriteInfo& s, double u, double v) {
  return {d.x + (u - s.xorigin) * d.xscale, d.y + (v - s.yorigin) * d.yscale};
}

TEST(DrawArea, TheTrimmedPartLandsWhereTheWholeFrameWouldPutIt) {
  const SpriteInfo s = trimmed();
  struct Case {
    double x, y, xscale, yscale;
  };
  for (const Case& c :
       {Case{100, 100, 1, 1}, Case{100.5, 33.25, 2, 0.5}, Case{100, 100, -1, 1}, Case{50, 60, -3, -2}}) {
    SpriteDraw d;
    d.x = c.x, d.y = c.y, d.xscale = c.xscale, d.yscale = c.yscale;
    SpritePiece piece;
    ASSERT_TRUE(sprite_piece(d, s, piece));
    const Area a = piece_area(d, piece);
    // The trim rectangle's corners, placed as the whole frame places them.
    const auto [x1, y1] = lands(d, s, 12, 4);
    const auto [x2, y2] = lands(d, s, 30, 24);
    EXPECT_DOUBLE_EQ(a.left, std::min(x1, x2)) << c.xscale << " " << c.yscale;
    EXPECT_DOUBLE_EQ(a.right, std::max(x1, x2)) << c.xscale << " " << c.yscale;
    EXPECT_DOUBLE_EQ(a.top, std::min(y1, y2)) << c.xscale << " " << c.yscale;
    EXPECT_DOUBLE_EQ(a.bottom, std::max(y1, y2)) << c.xscale << " " << c.yscale;
  }
  // A frame with nothing visible draws nothing.
  SpriteDraw empty;
  empty.frame = 1;
  SpritePiece piece;
  EXPECT_FALSE(sprite_piece(empty, s, piece));
}

TEST(DrawArea, APartDrawKeepsOnlyWhatIsInsideTheTrim) {
  const SpriteInfo s = trimmed();
  struct Case {
    double left, top, width, height;
    Area rect;  // in the frame
    bool shows;
  };
  for (const Case& c : {Case{0, 0, 40, 30, {12, 4, 30, 24}, true}, Case{20, 10, 5, 5, {20, 10, 25, 15}, true},
                        Case{-10, 0, 25, 30, {12, 4, 15, 24}, true}, Case{0, 0, 10, 30, {}, false}}) {
    SpriteDraw d;
    d.part = true;
    d.left = c.left, d.top = c.top, d.width = c.width, d.height = c.height;
    d.x = 200, d.y = 100;
    SpritePiece piece;
    ASSERT_EQ(sprite_piece(d, s, piece), c.shows) << c.left << "," << c.top;
    if (!c.shows) continue;
    EXPECT_EQ(piece.rect.left, c.rect.left);
    EXPECT_EQ(piece.rect.top, c.rect.top);
    EXPECT_EQ(piece.rect.right, c.rect.right);
    EXPECT_EQ(piece.rect.bottom, c.rect.bottom);
    // The part's corner stays at the position.
    const Area a = piece_area(d, piece);
    EXPECT_DOUBLE_EQ(a.left, 200 + (c.rect.left - c.left));
    EXPECT_DOUBLE_EQ(a.top, 100 + (c.rect.top - c.top));
  }
}

TEST(DrawArea, ATurnedDrawsBoxHoldsItsTurnedCorners) {
  const SpriteInfo s = trimmed();
  SpriteDraw d;
  d.x = 200, d.y = 300, d.rotation = 90;  // a quarter turn counter-clockwise
  SpritePiece piece;
  ASSERT_TRUE(sprite_piece(d, s, piece));
  const Area a = piece_area(d, piece);
  // Counter-clockwise on the screen, (u - ox, v - oy) goes to (v - oy, -(u - ox)).
  EXPECT_NEAR(a.left, 200 + (4 - 20) - 1, 1e-9);
  EXPECT_NEAR(a.right, 200 + (24 - 20) + 1, 1e-9);
  EXPECT_NEAR(a.top, 300 - (30 - 10) - 1, 1e-9);
  EXPECT_NEAR(a.bottom, 300 - (12 - 10) + 1, 1e-9);
}

DrawBox box(double l, double t, double r, double b, bool covers = false) { return {{l, t, r, b}, covers}; }

TEST(DrawArea, OnlyWhatALaterCoverHoldsWholeIsHidden) {
  struct Case {
    const char* what;
    std::vector<DrawBox> boxes;
    std::vector<bool> hidden;
  };
  const std::vector<Case> cases = {
      {"a full-screen page hides the background and a sprite under it",
       {box(0, 0, 480, 850), box(100, 100, 200, 200), box(0, 0, 480, 850, true)},
       {true, true, false}},
      {"a page reaching past the canvas hides as well",
       {box(0, 0, 480, 850), box(-5, -5, 490, 900, true)},
       {true, false}},
      {"what comes after the cover shows", {box(0, 0, 480, 850, true), box(100, 100, 200, 200)}, {false, false}},
      {"a cover that is not opaque hides nothing", {box(0, 0, 480, 850), box(0, 0, 480, 850, false)}, {false, false}},
      {"part of a draw outside the cover shows",
       {box(90, 100, 200, 200), box(100, 100, 300, 300, true)},
       {false, false}},
      {"the cover's edge inside the canvas may let a unit through",
       {box(100.5, 100.5, 299.5, 299.5), box(101, 101, 299, 299), box(100, 100, 300, 300, true)},
       {false, true, false}},
      {"two covers side by side do not add up",
       {box(0, 0, 480, 850), box(0, 0, 240, 850, true), box(240, 0, 480, 850, true)},
       {false, false, false}},
      {"what lands off the canvas is hidden",
       {box(-100, 0, -10, 50), box(0, 850, 20, 900), box(470, 840, 490, 860)},
       {true, true, false}},
      {"a draw that shows nothing is hidden", {DrawBox{}, box(0, 0, 10, 10)}, {true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(hidden_draws(c.boxes), c.hidden) << c.what;
}

TEST(DrawArea, OnlyOpaqueUprightDrawsAtFullAlphaCover) {
  SpriteInfo s;
  s.frames = 2;
  s.width = 480, s.height = 850;
  s.opaque = {1, 0};
  struct Case {
    const char* what;
    int frame;
    double alpha, rotation;
    BlendMode mode;
    bool covers;
  };
  for (const Case& c :
       {Case{"opaque", 0, 1, 0, BlendMode::kNormal, true},
        Case{"a frame with transparent pixels", 1, 1, 0, BlendMode::kNormal, false},
        Case{"faded", 0, 0.99, 0, BlendMode::kNormal, false}, Case{"added", 0, 1, 0, BlendMode::kAdd, false},
        Case{"turned", 0, 1, 10, BlendMode::kNormal, false},
        Case{"turned all the way round", 0, 1, 360, BlendMode::kNormal, true}}) {
    SpriteDraw d;
    d.frame = c.frame, d.alpha = c.alpha, d.rotation = c.rotation, d.mode = c.mode;
    EXPECT_EQ(sprite_box(d, &s).covers, c.covers) << c.what;
  }
  RectDraw r{0, 0, 480, 850};
  EXPECT_TRUE(rect_box(r).covers);
  r.outline = true;
  EXPECT_FALSE(rect_box(r).covers) << "an outline";
  r.outline = false, r.alpha = 0.5;
  EXPECT_FALSE(rect_box(r).covers) << "a veil";
  // A text's box is never a cover and holds the text, whatever its alignment.
  TextDraw t;
  t.text = "one\ntwo";
  t.x = 240, t.y = 400;
  for (const HAlign align : {HAlign::kLeft, HAlign::kCenter, HAlign::kRight}) {
    t.align = align;
    const DrawBox b = text_box(t, 60, 20);
    EXPECT_FALSE(b.covers);
    EXPECT_LE(b.area.left, 240 - 60);
    EXPECT_GE(b.area.right, 240 + 60);
    EXPECT_LE(b.area.top, 400);
    EXPECT_GE(b.area.bottom, 400 + 2 * 20 * 1.5);
  }
}

}  // namespace
}  // namespace bungeo
