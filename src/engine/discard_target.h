#pragma once
// A render target that drops every draw and answers every question as the target it stands in
// for: the frames run between two presents draw into it, so that they cost no drawing and leave
// the game exactly as drawing them would (text widths, the display's size and the canvas's own
// drawing state all stay the same).
#include <string>

#include "engine/canvas.h"

namespace bungeo {

class DiscardTarget final : public RenderTarget {
 public:
  explicit DiscardTarget(RenderTarget& answers) : answers_(&answers) {}
  void set_answers(RenderTarget& answers) { answers_ = &answers; }

  void sprite(const SpriteDraw& /*d*/) override {}
  void text(const TextDraw& /*d*/) override {}
  void rect(const RectDraw& /*d*/) override {}
  double text_width(int font, const std::string& text) override { return answers_->text_width(font, text); }
  int display_width() const override { return answers_->display_width(); }
  int display_height() const override { return answers_->display_height(); }

 private:
  RenderTarget* answers_;
};

}  // namespace bungeo
