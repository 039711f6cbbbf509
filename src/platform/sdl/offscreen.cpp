/*
 * Builds a renderer with a canvas texture and no visible window, and reads the drawn pixels back.
 * create() starts the libraries, then the renderer, then the assets, then the drawing objects, as
 * each needs the ones before it; a failure at any step returns null and Impl's destructor undoes
 * what was started. The methods that read or replay switch the renderer's target for their own
 * work and put the previous one back, so the caller's target is unchanged afterwards.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/sdl/assets.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/letterbox.h"

namespace bungeo::sdl {

struct OffscreenCanvas::Impl {
  // The order matters: the canvas draws through gfx, gfx's textures belong to the renderer, and
  // the renderer draws on the window or the surface. Fonts must be closed before TTF_Quit, and the
  // window destroyed before video stops.
  ~Impl() {
    canvas.reset();
    gfx.reset();
    renderer.reset();
    window.reset();
    surface.reset();
    if (ttf) TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Each is set only once its start has succeeded, so the destructor never stops something that
  // was not started.
  bool video = false, ttf = false;
  Handle<SDL_Window> window;
  Handle<SDL_Surface> surface;
  Handle<SDL_Renderer> renderer;
  SpriteBank sprites;
  std::vector<FontInfo> fonts;
  std::unique_ptr<Graphics> gfx;
  std::unique_ptr<Canvas> canvas;
  int w = 960, h = 1700, bars = 0;
  std::vector<RawCall> raw;
};

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
OffscreenCanvas::~OffscreenCanvas() = default;

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(const Options& o, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // A scale of 1.5 gives 720 x 1275 pixels; a zero or negative scale ends at 1 x 1.
  impl->w = std::max(1, static_cast<int>(std::lround(kCanvasUnitsWide * o.pixel_scale)));
  impl->h = std::max(1, static_cast<int>(std::lround(kCanvasUnitsHigh * o.pixel_scale)));
  // SDL reads this hint when it creates a renderer, so it has to come first.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (TTF_Init() != 0) {
    error = "cannot start the font renderer: " + sdl_error();
    return nullptr;
  }
  impl->ttf = true;
  IMG_Init(IMG_INIT_PNG);
  if (o.renderer == Renderer::kAccelerated) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = "cannot start SDL's video: " + sdl_error();
      return nullptr;
    }
    impl->video = true;
    impl->window.reset(SDL_CreateWindow("bungeo offscreen", 0, 0, 16, 16, SDL_WINDOW_HIDDEN));
    if (!impl->window) {
      error = "cannot open a hidden window: " + sdl_error();
      return nullptr;
    }
    impl->renderer.reset(
        SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  } else {
    // The canvas texture's format: drawn straight into the surface, the same blending, bit for bit.
    impl->bars = std::max(0, o.window_bars);
    // The surface holds the canvas plus both bars: at scale 2 with bars of 40 it is 960 x 1780.
    // The software path uses no window and never starts SDL's video.
    impl->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, impl->w, impl->h + 2 * impl->bars, 32, SDL_PIXELFORMAT_RGBA8888));
    if (impl->surface) impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
  }
  if (!impl->renderer) {
    error = "cannot create the renderer: " + sdl_error();
    return nullptr;
  }
  // With no assets folder the bank and the font list stay empty, and the rest is built as usual.
  if (!o.assets_dir.empty()) {
    if (!load_font_list(o.assets_dir, impl->fonts, error)) return nullptr;
    if (!impl->sprites.load(o.assets_dir, error)) return nullptr;
  }
  // The bank and the fonts live inside the heap-allocated Impl, so references to them stay valid
  // when `impl` is moved into the returned object.
  impl->gfx = std::make_unique<Graphics>(impl->renderer.get(), impl->sprites, o.assets_dir);
  if (!impl->gfx->load(impl->fonts, o.assets_dir, error)) return nullptr;
  impl->gfx->target.set_layout(impl->w, impl->h, impl->w, impl->h);
  impl->canvas = std::make_unique<Canvas>(impl->sprites, impl->fonts, impl->gfx->target);
  // The constructor is private, which make_unique cannot reach.
  return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(impl)));
}

Canvas& OffscreenCanvas::canvas() { return *impl_->canvas; }
RenderTarget& OffscreenCanvas::target() { return impl_->gfx->target; }
SpriteBank& OffscreenCanvas::sprites() { return impl_->sprites; }

int OffscreenCanvas::add_sprite(SpriteInfo info, const std::vector<uint8_t>& rgba, int strip_w, int strip_h) {
  // Checked before the bank is touched, so bad sizes or too few bytes add no sprite. A 64 x 32
  // strip needs at least 8192 bytes; extra ones are ignored.
  if (strip_w <= 0 || strip_h <= 0 || rgba.size() < static_cast<size_t>(strip_w) * strip_h * 4) return -1;
  info.file.clear();
  const int id = impl_->sprites.add(std::move(info));
  // This surface borrows the caller's bytes without copying them and is freed on return. The
  // const_cast is there because SDL takes a non-const pointer.
  Handle<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), strip_w, strip_h, 32,
                                                           strip_w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!s || !impl_->gfx->textures.set_strip(id, s.get())) return -1;
  return id;
}

void OffscreenCanvas::record_raw(bool on) {
  // Turning recording on drops the old list; turning it off keeps the list for replay_raw. The
  // target writes straight into `raw` while recording.
  if (on) impl_->raw.clear();
  impl_->gfx->target.record_raw(on ? &impl_->raw : nullptr);
}

void OffscreenCanvas::replay_raw() {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, impl_->gfx->target.canvas_texture());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  replay(r, impl_->raw);
  SDL_SetRenderTarget(r, before);
}

bool OffscreenCanvas::read_pixels(std::vector<uint8_t>& rgba) {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_Texture* canvas = impl_->gfx->target.canvas_texture();
  if (!canvas) return false;
  const int w = impl_->gfx->target.canvas_w(), h = impl_->gfx->target.canvas_h();
  // Rows are packed with no padding, w * 4 bytes each, which is the pitch given to SDL below.
  // RGBA32 means the bytes lie in the order R, G, B, A on any processor.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, canvas);
  const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  SDL_SetRenderTarget(r, before);
  return ok;
}

void OffscreenCanvas::draw_on_window() {
  // The area starts below the top bar. On the accelerated renderer there is no surface and the
  // call does nothing.
  if (impl_->surface) impl_->gfx->target.set_window_area({0, impl_->bars, impl_->w, impl_->h});
}

bool OffscreenCanvas::read_window_pixels(std::vector<uint8_t>& rgba) {
  if (!impl_->surface) return false;
  SDL_Renderer* r = impl_->renderer.get();
  rgba.assign(static_cast<size_t>(impl_->surface->w) * impl_->surface->h * 4, 0);
  SDL_Texture* before = SDL_GetRenderTarget(r);
  // A null target is the renderer's own output, here the surface with its bars.
  SDL_SetRenderTarget(r, nullptr);
  const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), impl_->surface->w * 4) == 0;
  SDL_SetRenderTarget(r, before);
  return ok;
}

void OffscreenCanvas::set_layer_cache(bool on) { impl_->gfx->target.set_layer_cache(on); }
unsigned long long OffscreenCanvas::layer_puts() const { return impl_->gfx->target.layer_puts(); }
void OffscreenCanvas::set_leave_out_hidden(bool on) { impl_->gfx->target.set_leave_out_hidden(on); }
unsigned long long OffscreenCanvas::left_out() const { return impl_->gfx->target.left_out(); }
SpriteTextures& OffscreenCanvas::textures() { return impl_->gfx->textures; }

unsigned long long OffscreenCanvas::text_renders() const { return impl_->gfx->texts.renders(); }

// SDL queues draws and the graphics driver may run them later; reading back even one pixel forces
// them to complete first. The pixel's value is thrown away.
void OffscreenCanvas::finish() {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_Texture* canvas = impl_->gfx->target.canvas_texture();
  if (!canvas) return;
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, canvas);
  uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  SDL_SetRenderTarget(r, before);
}

bool OffscreenCanvas::save_png(const std::string& path) {
  SDL_Renderer* r = impl_->renderer.get();
  SDL_Texture* canvas = impl_->gfx->target.canvas_texture();
  if (!canvas) return false;
  const int w = impl_->gfx->target.canvas_w(), h = impl_->gfx->target.canvas_h();
  Handle<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return false;
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, canvas);
  // The surface's own pitch is used because SDL may pad its rows.
  const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  SDL_SetRenderTarget(r, before);
  return ok && IMG_SavePNG(s.get(), path.c_str()) == 0;
}

std::string OffscreenCanvas::renderer_name() const {
  // Zeroed so that a failed query leaves the name null and the result is an empty string.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->renderer.get(), &info);
  return info.name ? info.name : "";
}

}  // namespace bungeo::sdl
