#include <SDL.h>

#include <cmath>

#include "platform/sdl/window_app.h"

namespace bungeo::sdl {

namespace {

// The back button, in canvas units: the snow strip of the bottom-left corner.
constexpr double kBackButtonX = 46, kBackButtonY = 822, kBackButtonW = 76, kBackButtonH = 44;

}  // namespace

// The letterbox follows the window's drawable size, and the canvas is drawn at the size it fills
// there (or lower, canvas_scale.h).
void App::update_layout() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  SDL_GetWindowSize(window_.get(), &window_w_, &window_h_);
  layout_ = Letterbox::fit(ow, oh);
  const auto [draw_w, draw_h] = canvas_pixels(layout_.canvas_w, layout_.canvas_h, low_canvas_);
  gfx_->target.set_layout(draw_w, draw_h, layout_.out_w, layout_.out_h);
#ifdef __EMSCRIPTEN__
  // The page draws its frames straight into the window when it can (render_target.h): there each
  // switch of target and each copy of the canvas is a trip through the browser's GPU process.
  // Screenshots and the tests' taps see the canvas texture, as on the desktop.
  if (options_.screenshot_path.empty() && !options_.draw_tap)
    gfx_->target.set_window_area({layout_.left, layout_.top, layout_.canvas_w, layout_.canvas_h});
#endif
  painter_->set_layout(layout_);
  painter_->set_points_per_pixel(layout_.out_w > 0 ? static_cast<float>(window_w_) / static_cast<float>(layout_.out_w)
                                                   : 1.0f);
  ads_->set_layout(layout_);
}

std::pair<int, int> App::canvas_to_window(double x, double y) const {
  const double px = layout_.left + x * layout_.canvas_w / kCanvasUnitsWide;
  const double py = layout_.top + y * layout_.canvas_h / kCanvasUnitsHigh;
  const double sx = layout_.out_w > 0 ? static_cast<double>(window_w_) / layout_.out_w : 1;
  const double sy = layout_.out_h > 0 ? static_cast<double>(window_h_) / layout_.out_h : 1;
  return {static_cast<int>(std::lround(px * sx)), static_cast<int>(std::lround(py * sy))};
}

// The picture as the player sees it: the canvas in its letterbox, then the banner, the dialogs,
// the leaderboards, the interstitial card and, over them all, the back button.
void App::compose(SDL_Texture* into) {
  SDL_Renderer* r = renderer_.get();
  // A frame drawn straight into the window, bars and all, is there already.
  if (into || !gfx_->target.on_window()) {
    SDL_Texture* canvas = gfx_->target.canvas_texture();
    SDL_SetRenderTarget(r, into);
    // The bars of the letterbox are black; a canvas (copied opaque) that fills the whole drawable
    // leaves no bar, and clearing under it would only fill the window once more.
    const bool bars = !canvas || layout_.left != 0 || layout_.top != 0 || layout_.canvas_w != layout_.out_w ||
                      layout_.canvas_h != layout_.out_h;
    if (bars) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    if (canvas) {
      const SDL_Rect dst{layout_.left, layout_.top, layout_.canvas_w, layout_.canvas_h};
      SDL_RenderCopy(r, canvas, nullptr, &dst);
    }
  }
  ads_->draw_banner(*painter_);
  save_notice_.draw(*painter_, seconds());
  dialogs_->draw(*painter_);
  ads_->draw(*painter_);
  if (options_.back_button) draw_back_button();
  gfx_->texts.end_frame();
}

// The game's own picture of the button (up, held); the backend's panel look where the picture
// is missing, so that the way back never goes.
void App::draw_back_button() {
  Painter& p = *painter_;
  back_box_ = p.centred(kBackButtonX, kBackButtonY, kBackButtonW, kBackButtonH);
  const SpriteTextures::Frame f = gfx_->textures.frame(back_sprite_, back_held_ ? 1 : 0);
  if (f.texture) {
    const SDL_FRect dst{back_box_.x, back_box_.y, back_box_.w, back_box_.h};
    SDL_SetTextureAlphaMod(f.texture, 255);
    SDL_SetTextureColorMod(f.texture, 255, 255, 255);
    SDL_SetTextureBlendMode(f.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_.get(), f.texture, &f.src, &dst);
    return;
  }
  p.rounded(back_box_, p.u(14), back_held_ ? ui::kPrimaryLit : ui::kPrimary);
  p.text("< 뒤로", 18, back_box_.x + back_box_.w / 2, back_box_.y + (back_box_.h - p.line_height(18)) / 2,
         HAlign::kCenter, ui::kWhite);
}

}  // namespace bungeo::sdl
