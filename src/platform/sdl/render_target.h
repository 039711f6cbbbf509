#pragma once
// The canvas drawn with SDL's renderer: every draw of a frame goes into a texture of the canvas's
// size in pixels (480 x 850 times the window's pixel scale), which the window then copies into
// its letterbox. Coordinates arrive in canvas units; the transform to pixels is ours, so that text
// is rasterised at the size it appears and stays crisp on HiDPI displays.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_area.h"
#include "platform/sdl/raw_calls.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_cache.h"

namespace bungeo::sdl {

class SdlTarget final : public RenderTarget {
 public:
  SdlTarget(SDL_Renderer* renderer, const SpriteBank& sprites, SpriteTextures& textures, TextCache& texts);

  // Opens the canvas fonts (files relative to the assets folder); false with a message when one
  // cannot be read, which leaves the game without text.
  bool load_fonts(const std::vector<FontInfo>& fonts, const std::string& assets_dir, std::string& error);
  // The canvas in pixels, and the display (window) around it.
  void set_layout(int canvas_w, int canvas_h, int display_w, int display_h);
  // Frames drawn straight into the window's `area` (its default target) whenever the canvas is
  // drawn at that area's size: no switch of render target and no copy of the whole canvas a frame
  // (on the web, each costs the GPU process a full-screen pass). Off by default. `area` empty: off.
  void set_window_area(const SDL_Rect& area) { window_area_ = area; }
  // The last frame was drawn into the window and has not been presented yet: it is there already.
  bool on_window() const { return on_window_; }
  void presented() { on_window_ = false; }
  // The last frame drawn; nullptr before the first. A frame drawn into the window is drawn again
  // into the canvas texture first (a blocking dialog over it, a screenshot).
  SDL_Texture* canvas_texture();
  int canvas_w() const { return canvas_w_; }
  int canvas_h() const { return canvas_h_; }
  // The renderer lost its textures: the next frame makes a new canvas.
  void drop_canvas() {
    canvas_.reset();
    forget_layers();
  }
  // The leading sprite draws that repeat from frame to frame (the field's background, the stall,
  // its boundary) are drawn once into a picture that later frames put down in one opaque copy;
  // on by default. The pixels are the same either way.
  void set_layer_cache(bool on) {
    layer_cache_ = on;
    forget_layers();
  }
  // Draws that a later opaque draw hides whole are left out (on by default; the pixels are the
  // same either way), and how many were so far (tests).
  void set_leave_out_hidden(bool on) { leave_out_ = on; }
  unsigned long long left_out() const { return left_out_; }
  // How many frames put the layer picture down so far (tests).
  unsigned long long layer_puts() const { return layer_puts_; }
  // While set, every SDL call of the drawing is also appended there (benchmarks); nullptr stops.
  void record_raw(std::vector<RawCall>* into) { raw_ = into; }

  // A frame's draws are kept until its end, where those a later opaque draw hides whole
  // (engine/draw_area.h) are left out and the rest are drawn in order.
  void begin_frame() override;
  void end_frame() override;
  void sprite(const SpriteDraw& d) override;
  void text(const TextDraw& d) override;
  void rect(const RectDraw& d) override;
  double text_width(int font, const std::string& text) override;
  int display_width() const override { return display_w_; }
  int display_height() const override { return display_h_; }

 private:
  // Copies a picture of qw x qh canvas units whose point (ox, oy) lands on (x, y), scaled (a
  // negative scale mirrors about that point) and turned counter-clockwise about it.
  void quad(SDL_Texture* texture, const SDL_Rect& src, double qw, double qh, double ox, double oy, double x, double y,
            double xscale, double yscale, double rotation);
  void prepare(SDL_Texture* texture, Color c, double alpha, BlendMode mode);
  // The frame's kept draws, and drawing them.
  struct Call {
    enum class Type { kSprite, kText, kRect } type;
    size_t index;  // into the draws of its type
  };
  void draw_kept();
  void put_sprite(const SpriteDraw& d);
  void put_text(const TextDraw& d);
  void put_rect(const RectDraw& d);
  void draw_sprite(const SpriteDraw& d);
  void draw_text(const TextDraw& d);
  void draw_rect(const RectDraw& d);
  void redraw_into_texture();
  bool make_canvas();
  void draw_pieces(const SpriteDraw& d, const SpriteInfo& info, const SpriteTextures::Frame& f);
  bool on_whole_pixels(const SpriteDraw& d, const SpriteInfo& info) const;
  // The layer cache (see set_layer_cache).
  void end_leading();
  void release_held();
  void capture_layers();
  void forget_layers();
  void record_copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint pivot,
                   bool turned, SDL_RendererFlip flip);

  SDL_Renderer* renderer_;
  const SpriteBank& sprites_;
  SpriteTextures& textures_;
  TextCache& texts_;
  std::vector<FontInfo> fonts_;
  std::vector<int> slots_;  // text cache slot of each font
  Handle<SDL_Texture> canvas_;
  SDL_Texture* previous_target_ = nullptr;
  int canvas_w_ = 480, canvas_h_ = 850, display_w_ = 480, display_h_ = 850;
  double kx_ = 1, ky_ = 1;  // pixels per canvas unit
  std::vector<RawCall>* raw_ = nullptr;
  bool layer_cache_ = true;
  // Frames are drawn in their pieces (engine/draw_area.h): not by SDL's software renderer, whose
  // filter stops at each piece's edge and would show the seams.
  bool pieces_ = true;
  bool leave_out_ = true;
  unsigned long long left_out_ = 0;
  bool leading_ = true;                  // no text or rectangle yet in this frame
  std::vector<SpriteDraw> lead_;         // this frame's leading sprite draws
  std::vector<SpriteDraw> prev_lead_;    // the last frame's
  std::vector<SpriteDraw> layer_draws_;  // what the layer picture holds (empty: no picture)
  Handle<SDL_Texture> layers_;
  size_t held_ = 0;  // leading draws matching the picture, held back so far this frame
  bool holding_ = false;
  size_t capture_at_ = 0;  // take the picture after this many leading draws (0: none)
  unsigned long long layer_puts_ = 0;
  RawCall prepared_;  // the texture state last prepared, for the record
  SDL_Rect window_area_{0, 0, 0, 0};
  bool direct_ = false;         // this frame goes into the window
  bool on_window_ = false;      // see on_window()
  bool texture_stale_ = false;  // the canvas texture does not hold the last frame (its draws are kept)
  std::vector<Call> calls_;
  std::vector<SpriteDraw> sprite_draws_;
  std::vector<TextDraw> text_draws_;
  std::vector<RectDraw> rect_draws_;
  std::vector<DrawBox> boxes_;
};

}  // namespace bungeo::sdl
