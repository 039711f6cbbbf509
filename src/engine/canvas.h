#pragma once
// The canvas: the game's global drawing state (colour, alpha, font, alignment, blend mode, all kept
// as last set) over a render target that a backend supplies. Coordinates are canvas units
// (480 x 850), rotation in degrees counter-clockwise.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprites.h"

namespace bungeo {

struct Color {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Color, Color) = default;
};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{236, 0, 0};

enum class BlendMode { kNormal, kAdd };
enum class HAlign { kLeft, kCenter, kRight };

struct FontInfo {
  std::string name;
  std::string file;
  double size = 24;  // point size at canvas scale
  // Left-aligned lines are drawn this many units right of their x: the font's own side bearing,
  // so that a text placed at the canvas's left edge is not cut by it.
  double inset = 0;
  // A fuller cut of the same font (more glyphs, the same shapes), which may still be on its way:
  // the web page starts with the font cut to the game's own texts. Empty: `file` has every glyph.
  std::string full;
};

struct SpriteDraw {
  int sprite = -1;
  int frame = 0;
  double x = 0, y = 0, xscale = 1, yscale = 1, rotation = 0;
  Color blend = kWhite;
  double alpha = 1;
  BlendMode mode = BlendMode::kNormal;
  bool part = false;  // draw only the rectangle (left, top, width, height) of the frame
  double left = 0, top = 0, width = 0, height = 0;
};

struct TextDraw {
  std::string text;  // "#" already turned into line breaks
  int font = 0;
  double x = 0, y = 0;
  HAlign align = HAlign::kLeft;
  Color colour = kBlack;
  double alpha = 1;
  double xscale = 1, yscale = 1, rotation = 0;
  BlendMode mode = BlendMode::kNormal;
};

struct RectDraw {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color colour = kBlack;
  double alpha = 1;
  bool outline = false;
  BlendMode mode = BlendMode::kNormal;
};

// What a backend draws with. Calls arrive in drawing order, between begin_frame and end_frame.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual void begin_frame() {}
  virtual void end_frame() {}
  virtual void sprite(const SpriteDraw& d) = 0;
  virtual void text(const TextDraw& d) = 0;
  virtual void rect(const RectDraw& d) = 0;
  // Width of a text in canvas units at scale 1.
  virtual double text_width(int font, const std::string& text) = 0;
  // The display's size in pixels (the phone screen, or the window).
  virtual int display_width() const { return 480; }
  virtual int display_height() const { return 850; }
};

// Reads fonts.json of an assets folder; false with a message when it lists no fonts.
bool load_font_list(const std::string& assets_dir, std::vector<FontInfo>& fonts, std::string& error);

class Canvas {
 public:
  Canvas(const SpriteBank& sprites, std::vector<FontInfo> fonts, RenderTarget& target)
      : sprites_(sprites), fonts_(std::move(fonts)), target_(&target) {}

  void set_target(RenderTarget& target) { target_ = &target; }
  RenderTarget& target() { return *target_; }
  const SpriteBank& sprites() const { return sprites_; }
  const std::vector<FontInfo>& fonts() const { return fonts_; }

  // Drawing state.
  void set_colour(Color c) { colour_ = c; }
  void set_alpha(double a) { alpha_ = a; }
  void set_font(int font) { font_ = font; }
  void set_font(const std::string& name) { font_ = font_id(name); }
  void set_halign(HAlign a) { halign_ = a; }
  void set_blend_mode(BlendMode m) { mode_ = m; }
  Color colour() const { return colour_; }
  double alpha() const { return alpha_; }
  int font() const { return font_; }
  HAlign halign() const { return halign_; }
  BlendMode blend_mode() const { return mode_; }
  int font_id(const std::string& name) const;
  void reset_state();

  // A sprite without an alpha of its own takes the drawing alpha in force.
  void draw_sprite(int sprite, double frame, double x, double y);
  void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double rotation,
                       Color blend, double alpha);
  void draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                        double y);
  void draw_sprite_part_ext(int sprite, double frame, double left, double top, double width, double height, double x,
                            double y, double xscale, double yscale, Color blend, double alpha);
  void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
  void draw_text(double x, double y, const std::string& text);
  void draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                             double rotation);
  double text_width(const std::string& text);

  int display_width() const { return target_->display_width(); }
  int display_height() const { return target_->display_height(); }

 private:
  int frame_of(int sprite, double frame) const;

  const SpriteBank& sprites_;
  std::vector<FontInfo> fonts_;
  RenderTarget* target_;
  Color colour_ = kBlack;
  double alpha_ = 1;
  int font_ = 0;
  HAlign halign_ = HAlign::kLeft;
  BlendMode mode_ = BlendMode::kNormal;
};

}  // namespace bungeo
