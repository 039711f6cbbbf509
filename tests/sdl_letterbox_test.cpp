#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

namespace bungeo::sdl {
namespace {

struct FitCase {
  int out_w, out_h;
  int canvas_w, canvas_h, left, top;
};

TEST(SdlLetterbox, FitsTheCanvasCentredWithBars) {
  const FitCase cases[] = {
      {480, 850, 480, 850, 0, 0},      // exactly the canvas
      {960, 1700, 960, 1700, 0, 0},    // twice, on a HiDPI display
      {1000, 1700, 960, 1700, 20, 0},  // bars left and right
      {960, 1800, 960, 1700, 0, 50},   // bars above and below
      {900, 600, 339, 600, 280, 0},    // a landscape window
      {0, 0, 1, 1, 0, 0},              // a minimised window
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h);
    const Letterbox b = Letterbox::fit(c.out_w, c.out_h);
    EXPECT_EQ(b.canvas_w, c.canvas_w);
    EXPECT_EQ(b.canvas_h, c.canvas_h);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
    EXPECT_LE(b.left + b.canvas_w, b.out_w);
    EXPECT_LE(b.top + b.canvas_h, b.out_h);
  }
}

TEST(SdlLetterbox, PointerPositionsMapBackToCanvasUnits) {
  const Letterbox b = Letterbox::fit(1000, 1700);  // canvas 960 x 1700 at x = 20
  struct Case {
    double px, py, cx, cy;
  } cases[] = {
      {20, 0, 0, 0}, {980, 1700, 480, 850}, {500, 850, 240, 425}, {10, 100, -5, 50},  // in the left bar
  };
  for (const auto& c : cases) {
    const auto [x, y] = b.to_canvas(c.px, c.py);
    EXPECT_DOUBLE_EQ(x, c.cx) << c.px;
    EXPECT_DOUBLE_EQ(y, c.cy) << c.py;
    const auto [px, py] = b.to_pixels(x, y);
    EXPECT_DOUBLE_EQ(px, c.px);
    EXPECT_DOUBLE_EQ(py, c.py);
  }
}

TEST(SdlLetterbox, WindowPointsBecomePixelsOnHiDpi) {
  EXPECT_DOUBLE_EQ(points_to_pixels(100, 500, 1000), 200);
  EXPECT_DOUBLE_EQ(points_to_pixels(100, 1000, 1000), 100);
  // A window of a point size unknown yet leaves the position as it is.
  EXPECT_DOUBLE_EQ(points_to_pixels(100, 0, 1000), 100);
}

struct AnchorCase {
  const char* where;
  double x, y;    // placed in a 1000 x 1700 display, banner 400 x 60
  double nx, ny;  // expected in a 600 x 900 display, banner 240 x 36
};

TEST(SdlLetterbox, BannerKeepsItsPlaceWhenTheWindowChangesSize) {
  const AnchorCase cases[] = {
      {"bottom centre", 300, 1640, 180, 864},
      {"top left", 0, 0, 0, 0},
      {"bottom right", 600, 1640, 360, 864},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.where);
    const BannerAnchor a = BannerAnchor::place(c.x, c.y, 400, 60, 1000, 1700);
    const auto [same_x, same_y] = a.at(400, 60, 1000, 1700);
    EXPECT_DOUBLE_EQ(same_x, c.x);
    EXPECT_DOUBLE_EQ(same_y, c.y);
    const auto [x, y] = a.at(240, 36, 600, 900);
    EXPECT_DOUBLE_EQ(x, c.nx);
    EXPECT_DOUBLE_EQ(y, c.ny);
  }
}

TEST(SdlLetterbox, BannerAsWideAsTheDisplayStaysCentredWhenItWidens) {
  const BannerAnchor a = BannerAnchor::place(0, 1640, 1000, 60, 1000, 1700);
  const auto [x, y] = a.at(1000, 60, 2000, 1700);
  EXPECT_DOUBLE_EQ(x, 500);
  EXPECT_DOUBLE_EQ(y, 1640);
}

}  // namespace
}  // namespace bungeo::sdl
