/*
 * Turns draw calls into sprite, rectangle and text records and passes each one straight to the
 * current target, so nothing is queued here. The drawing state in force is copied into the record,
 * so a later change of colour or font leaves earlier draws alone. Sprite calls that bring their
 * own blend colour and alpha still take the blend mode from the canvas. The font loader stands
 * apart: it fills the list whose indices serve as font ids.
 */
#include "engine/canvas.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/reals.h"

namespace bungeo {

bool load_font_list(const std::string& dir, std::vector<FontInfo>& fonts, std::string& error) {
  std::string text;
  if (!read_asset_file(dir + "/fonts.json", text)) {
    error = "cannot read " + dir + "/fonts.json";
    return false;
  }
  // With exceptions off, malformed JSON comes back as a discarded value, which has to be tested
  // before any lookup.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("fonts") || !doc["fonts"].is_array() || doc["fonts"].empty()) {
    error = dir + "/fonts.json lists no fonts";
    return false;
  }
  // Cleared only after the checks, so either failure above leaves the caller's list as it was.
  fonts.clear();
  for (const auto& f : doc["fonts"])
    fonts.push_back(
        {f.value("name", ""), f.value("file", ""), f.value("size", 24.0), f.value("inset", 0.0), f.value("full", "")});
  return true;
}

int Canvas::font_id(const std::string& name) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].name == name) return static_cast<int>(i);
  // An unknown name falls back to the first font instead of failing.
  return 0;
}

void Canvas::reset_state() {
  colour_ = kBlack;
  alpha_ = 1;
  font_ = 0;
  halign_ = HAlign::kLeft;
  mode_ = BlendMode::kNormal;
}

int Canvas::frame_of(int sprite, double frame) const {
  const SpriteInfo* info = sprites_.get(sprite);
  if (!info) return 0;
  const auto n = static_cast<long long>(info->frames);
  // Floor and remainder wrap the frame into 0 to n - 1. With 4 frames, 5.7 floors to 5 and gives
  // 1; -0.5 floors to -1, whose remainder stays -1 in C++, so adding 4 gives 3.
  auto f = static_cast<long long>(std::floor(frame));
  f %= n;
  if (f < 0) f += n;
  return static_cast<int>(f);
}

void Canvas::draw_sprite(int sprite, double frame, double x, double y) {
  draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, kWhite, alpha_);
}

void Canvas::draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale,
                             double rotation, Color blend, double alpha) {
  if (!sprites_.get(sprite)) return;
  SpriteDraw d;
  d.sprite = sprite;
  d.frame = frame_of(sprite, frame);
  d.x = x, d.y = y, d.xscale = xscale, d.yscale = yscale, d.rotation = rotation;
  d.blend = blend;
  d.alpha = alpha;
  d.mode = mode_;
  target_->sprite(d);
}

void Canvas::draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                              double y) {
  draw_sprite_part_ext(sprite, frame, left, top, width, height, x, y, 1, 1, kWhite, alpha_);
}

void Canvas::draw_sprite_part_ext(int sprite, double frame, double left, double top, double width, double height,
                                  double x, double y, double xscale, double yscale, Color blend, double alpha) {
  if (!sprites_.get(sprite) || width <= 0 || height <= 0) return;
  SpriteDraw d;
  d.sprite = sprite;
  d.frame = frame_of(sprite, frame);
  d.x = x, d.y = y, d.xscale = xscale, d.yscale = yscale;
  d.blend = blend;
  d.alpha = alpha;
  d.mode = mode_;
  d.part = true;
  d.left = left, d.top = top, d.width = width, d.height = height;
  target_->sprite(d);
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  RectDraw d;
  // The corners may come in any order; the record holds the smaller coordinates first.
  d.x1 = std::min(x1, x2), d.y1 = std::min(y1, y2), d.x2 = std::max(x1, x2), d.y2 = std::max(y1, y2);
  d.colour = colour_;
  d.alpha = alpha_;
  d.outline = outline;
  d.mode = mode_;
  target_->rect(d);
}

void Canvas::draw_text(double x, double y, const std::string& text) { draw_text_transformed(x, y, text, 1, 1, 0); }

void Canvas::draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                                   double rotation) {
  TextDraw d;
  d.text = hash_to_newlines(text);
  d.font = font_;
  d.x = x, d.y = y;
  d.align = halign_;
  d.colour = colour_;
  d.alpha = alpha_;
  d.xscale = xscale, d.yscale = yscale, d.rotation = rotation;
  d.mode = mode_;
  target_->text(d);
}

// Converts the text as drawing does, so the measured lines match the drawn ones; depends on the
// font set beforehand.
double Canvas::text_width(const std::string& text) { return target_->text_width(font_, hash_to_newlines(text)); }

}  // namespace bungeo
