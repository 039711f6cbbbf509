#pragma once
// Where the 480 x 850 canvas sits in the window's pixels, and the way back from a pointer position
// to canvas units. Plain arithmetic, no SDL, so that it can be tested without a display.
#include <algorithm>
#include <cmath>
#include <utility>

namespace bungeo::sdl {

inline constexpr double kCanvasUnitsWide = 480;
inline constexpr double kCanvasUnitsHigh = 850;

struct Letterbox {
  int out_w = 480, out_h = 850;        // the window's drawable size in pixels
  int canvas_w = 480, canvas_h = 850;  // the canvas in pixels
  int left = 0, top = 0;               // its top-left corner in the drawable
  double scale_x = 1, scale_y = 1;     // pixels per canvas unit

  // The largest canvas that fits, centred, with whole-pixel edges so that the canvas texture is
  // copied to the window pixel for pixel.
  static Letterbox fit(int out_w, int out_h, double units_w = kCanvasUnitsWide, double units_h = kCanvasUnitsHigh) {
    Letterbox b;
    b.out_w = std::max(out_w, 1);
    b.out_h = std::max(out_h, 1);
    const double s = std::min(b.out_w / units_w, b.out_h / units_h);
    b.canvas_w = std::clamp(static_cast<int>(std::lround(units_w * s)), 1, b.out_w);
    b.canvas_h = std::clamp(static_cast<int>(std::lround(units_h * s)), 1, b.out_h);
    b.left = (b.out_w - b.canvas_w) / 2;
    b.top = (b.out_h - b.canvas_h) / 2;
    b.scale_x = b.canvas_w / units_w;
    b.scale_y = b.canvas_h / units_h;
    return b;
  }

  // One number for sizes that must not distort (text, rounded corners).
  double pixel_scale() const { return std::min(scale_x, scale_y); }

  // Positions outside the canvas (in a bar) map outside 0..480 / 0..850; they are not clamped, so
  // that a press in a bar never lands on something at the canvas edge.
  std::pair<double, double> to_canvas(double px, double py) const {
    return {(px - left) / scale_x, (py - top) / scale_y};
  }
  std::pair<double, double> to_pixels(double cx, double cy) const { return {left + cx * scale_x, top + cy * scale_y}; }
};

// Window coordinates (points) to drawable pixels; they differ on HiDPI displays.
inline double points_to_pixels(double p, int points, int pixels) { return points > 0 ? p * pixels / points : p; }

// Where a banner stands when the window changes size. It was placed at (x, y) in a display of a
// given size; what is kept is which share of the free space lay left of it and above it, so that
// a banner put at the bottom centre stays at the bottom centre.
struct BannerAnchor {
  double fx = 0.5, fy = 1;

  static BannerAnchor place(double x, double y, double w, double h, double display_w, double display_h) {
    BannerAnchor a;
    const double free_x = display_w - w, free_y = display_h - h;
    a.fx = free_x > 0 ? x / free_x : 0.5;
    a.fy = free_y > 0 ? y / free_y : 1;
    return a;
  }
  std::pair<double, double> at(double w, double h, double display_w, double display_h) const {
    return {fx * (display_w - w), fy * (display_h - h)};
  }
};

}  // namespace bungeo::sdl
