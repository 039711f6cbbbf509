#include "platform/sdl/render_target.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_layout.h"

namespace bungeo::sdl {

namespace {
Uint8 alpha_byte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }
SDL_BlendMode sdl_mode(BlendMode m) { return m == BlendMode::kAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool same_draw(const SpriteDraw& a, const SpriteDraw& b) {
  return a.sprite == b.sprite && a.frame == b.frame && a.x == b.x && a.y == b.y && a.xscale == b.xscale &&
         a.yscale == b.yscale && a.rotation == b.rotation && a.blend.r == b.blend.r && a.blend.g == b.blend.g &&
         a.blend.b == b.blend.b && a.alpha == b.alpha && a.mode == b.mode && a.part == b.part && a.left == b.left &&
         a.top == b.top && a.width == b.width && a.height == b.height;
}

// Texts drawn larger than their size are rasterised larger too, in half steps, so that a popup
// growing in does not render its text anew in every frame of the animation.
double raster_factor(double xscale, double yscale) {
  const double s = std::max(std::abs(xscale), std::abs(yscale));
  if (s <= 1) return 1;
  return std::min(4.0, std::ceil(s * 2) / 2);
}
}  // namespace

SdlTarget::SdlTarget(SDL_Renderer* renderer, const SpriteBank& sprites, SpriteTextures& textures, TextCache& texts)
    : renderer_(renderer), sprites_(sprites), textures_(textures), texts_(texts) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) pieces_ = false;
}

bool SdlTarget::load_fonts(const std::vector<FontInfo>& fonts, const std::string& assets_dir, std::string& error) {
  fonts_ = fonts;
  slots_.clear();
  for (const FontInfo& f : fonts_) {
    const int slot = texts_.add_font(assets_dir + "/" + f.file, error, f.full.empty() ? "" : assets_dir + "/" + f.full);
    if (slot < 0) return false;
    slots_.push_back(slot);
  }
  return true;
}

void SdlTarget::set_layout(int canvas_w, int canvas_h, int display_w, int display_h) {
  canvas_w_ = std::max(canvas_w, 1);
  canvas_h_ = std::max(canvas_h, 1);
  display_w_ = display_w;
  display_h_ = display_h;
  textures_.set_pixels_per_unit(std::min(canvas_w_ / kCanvasUnitsWide, canvas_h_ / kCanvasUnitsHigh));
}

bool SdlTarget::make_canvas() {
  int w = 0, h = 0;
  if (canvas_) SDL_QueryTexture(canvas_.get(), nullptr, nullptr, &w, &h);
  if (canvas_ && w == canvas_w_ && h == canvas_h_) return true;
  canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, canvas_w_, canvas_h_));
  if (!canvas_) return false;
  SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeLinear);
  return true;
}

void SdlTarget::begin_frame() {
  kx_ = canvas_w_ / kCanvasUnitsWide;
  ky_ = canvas_h_ / kCanvasUnitsHigh;
  textures_.set_now(static_cast<double>(SDL_GetTicks64()) / 1000.0);
  previous_target_ = SDL_GetRenderTarget(renderer_);
  direct_ = !raw_ && window_area_.w == canvas_w_ && window_area_.h == canvas_h_;
  int lw = 0, lh = 0;
  if (layers_) SDL_QueryTexture(layers_.get(), nullptr, nullptr, &lw, &lh);
  if (layers_ && (lw != canvas_w_ || lh != canvas_h_)) forget_layers();  // the canvas's size changed
  if (direct_) {
    // The whole window is cleared (the letterbox's bars are black), then drawn in the canvas's area.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    texture_stale_ = true;
  } else {
    make_canvas();
    SDL_SetRenderTarget(renderer_, canvas_.get());
    texture_stale_ = false;
  }
  on_window_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (direct_) SDL_RenderSetViewport(renderer_, &window_area_);
  leading_ = true;
  lead_.clear();
  held_ = 0;
  holding_ = layer_cache_ && !layer_draws_.empty() && !raw_;
  calls_.clear();
  sprite_draws_.clear();
  text_draws_.clear();
  rect_draws_.clear();
}

void SdlTarget::sprite(const SpriteDraw& d) {
  calls_.push_back({Call::Type::kSprite, sprite_draws_.size()});
  sprite_draws_.push_back(d);
}

void SdlTarget::text(const TextDraw& d) {
  calls_.push_back({Call::Type::kText, text_draws_.size()});
  text_draws_.push_back(d);
}

void SdlTarget::rect(const RectDraw& d) {
  calls_.push_back({Call::Type::kRect, rect_draws_.size()});
  rect_draws_.push_back(d);
}

void SdlTarget::draw_kept() {
  boxes_.clear();
  size_t covers_up_to = 0;  // no draw from here on has a cover after it
  for (const Call& c : calls_) {
    if (c.type == Call::Type::kSprite) {
      const SpriteDraw& d = sprite_draws_[c.index];
      boxes_.push_back(sprite_box(d, sprites_.get(d.sprite)));
    } else if (c.type == Call::Type::kRect) {
      boxes_.push_back(rect_box(rect_draws_[c.index]));
    } else {
      boxes_.push_back({});  // measured below, where it may matter
    }
    if (boxes_.back().covers) covers_up_to = boxes_.size() - 1;
  }
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].type != Call::Type::kText) continue;
    const TextDraw& d = text_draws_[calls_[i].index];
    if (i >= covers_up_to) {
      // Nothing covers it: a text is hidden only when it draws nothing.
      if (d.alpha > 0 && !d.text.empty()) boxes_[i].area = {0, 0, kCanvasUnitsWide, kCanvasUnitsHigh};
      continue;
    }
    const int font = fonts_.empty() ? -1 : d.font >= 0 && d.font < static_cast<int>(fonts_.size()) ? d.font : 0;
    if (font >= 0) boxes_[i] = text_box(d, text_width(font, d.text), fonts_[static_cast<size_t>(font)].size);
  }
  std::vector<bool> hidden = hidden_draws(boxes_);
  if (!leave_out_) hidden.assign(hidden.size(), false);
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (hidden[i]) {
      ++left_out_;
      // Not drawn, but its picture is kept as if it were, so that it is at hand when it shows again.
      const SpriteDraw* d = c.type == Call::Type::kSprite ? &sprite_draws_[c.index] : nullptr;
      if (const SpriteInfo* info = d ? sprites_.get(d->sprite) : nullptr; info && d->alpha > 0)
        textures_.frame(d->sprite, d->frame, on_whole_pixels(*d, *info));
      continue;
    }
    switch (c.type) {
      case Call::Type::kSprite:
        put_sprite(sprite_draws_[c.index]);
        break;
      case Call::Type::kText:
        put_text(text_draws_[c.index]);
        break;
      case Call::Type::kRect:
        put_rect(rect_draws_[c.index]);
        break;
    }
  }
}

void SdlTarget::end_frame() {
  draw_kept();
  end_leading();
  if (layer_cache_ && !raw_) {
    // The leading draws this frame shares with the last one are worth a picture when there are
    // a few, and the picture does not already hold exactly those.
    size_t common = 0;
    while (common < lead_.size() && common < prev_lead_.size() && same_draw(lead_[common], prev_lead_[common]))
      ++common;
    bool held = common == layer_draws_.size();
    for (size_t i = 0; held && i < common; ++i) held = same_draw(lead_[i], layer_draws_[i]);
    capture_at_ = common >= 2 && !held ? common : 0;
    prev_lead_.swap(lead_);
  }
  if (direct_) {
    SDL_RenderSetViewport(renderer_, nullptr);
    on_window_ = true;
  }
  SDL_SetRenderTarget(renderer_, previous_target_);
}

SDL_Texture* SdlTarget::canvas_texture() {
  if (texture_stale_) redraw_into_texture();
  return canvas_.get();
}

// The last frame drawn into the window, draw for draw into the canvas texture (the same pixels:
// the layer picture and the draws left out as hidden change none).
void SdlTarget::redraw_into_texture() {
  texture_stale_ = false;
  if (!make_canvas()) return;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_SetRenderTarget(renderer_, canvas_.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Call& c : calls_) {
    if (c.type == Call::Type::kSprite) draw_sprite(sprite_draws_[c.index]);
    if (c.type == Call::Type::kText) draw_text(text_draws_[c.index]);
    if (c.type == Call::Type::kRect) draw_rect(rect_draws_[c.index]);
  }
  SDL_SetRenderTarget(renderer_, before);
  if (!before) SDL_RenderSetViewport(renderer_, &viewport);
}

// The leading run ends (a text, a rectangle, the frame's end): draws held back are drawn now.
void SdlTarget::end_leading() {
  if (holding_) release_held();
  leading_ = false;
}

void SdlTarget::release_held() {
  holding_ = false;
  for (size_t i = 0; i < held_; ++i) draw_sprite(layer_draws_[i]);
}

void SdlTarget::capture_layers() {
  int w = 0, h = 0;
  if (layers_) SDL_QueryTexture(layers_.get(), nullptr, nullptr, &w, &h);
  if (!layers_ || w != canvas_w_ || h != canvas_h_) {
    layers_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, canvas_w_, canvas_h_));
    if (!layers_) return forget_layers();
    SDL_SetTextureBlendMode(layers_.get(), SDL_BLENDMODE_NONE);
  }
  SDL_SetRenderTarget(renderer_, layers_.get());
  if (direct_) {
    // The window cannot be read back: the leading draws go into the picture once more.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < capture_at_; ++i) draw_sprite(lead_[i]);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &window_area_);
  } else {
    // The canvas is copied opaque, pixel for pixel, and drawing goes on into the canvas.
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, canvas_.get());
  }
  layer_draws_.assign(lead_.begin(), lead_.begin() + static_cast<std::ptrdiff_t>(capture_at_));
  capture_at_ = 0;
}

void SdlTarget::forget_layers() {
  layer_draws_.clear();
  prev_lead_.clear();
  layers_.reset();
  holding_ = false;
  held_ = 0;
  capture_at_ = 0;
}

void SdlTarget::prepare(SDL_Texture* texture, Color c, double alpha, BlendMode mode) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, alpha_byte(alpha));
  SDL_SetTextureBlendMode(texture, sdl_mode(mode));
  if (raw_) prepared_.colour = {c.r, c.g, c.b, alpha_byte(alpha)}, prepared_.mode = sdl_mode(mode);
}

void SdlTarget::quad(SDL_Texture* texture, const SDL_Rect& src, double qw, double qh, double ox, double oy, double x,
                     double y, double xscale, double yscale, double rotation) {
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  if (ax == 0 || ay == 0 || qw <= 0 || qh <= 0) return;
  // Distance from the unrotated rectangle's top-left corner to the pivot; mirroring moves the
  // pivot to the other side of the picture.
  const double lx = (xscale >= 0 ? ox : qw - ox) * ax;
  const double ly = (yscale >= 0 ? oy : qh - oy) * ay;
  const SDL_FRect dst{static_cast<float>((x - lx) * kx_), static_cast<float>((y - ly) * ky_),
                      static_cast<float>(qw * ax * kx_), static_cast<float>(qh * ay * ky_)};
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  if (rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    if (raw_) record_copy(texture, src, dst, 0, {}, false, SDL_FLIP_NONE);
    return;
  }
  const SDL_FPoint pivot{static_cast<float>(lx * kx_), static_cast<float>(ly * ky_)};
  // SDL turns clockwise on screen; the game's angles are counter-clockwise.
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, -rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
  if (raw_) record_copy(texture, src, dst, -rotation, pivot, true, static_cast<SDL_RendererFlip>(flip));
}

void SdlTarget::record_copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                            SDL_FPoint pivot, bool turned, SDL_RendererFlip flip) {
  RawCall c = prepared_;
  c.type = RawCall::Type::kCopy;
  c.texture = texture, c.src = src, c.dst = dst, c.angle = angle, c.pivot = pivot, c.turned = turned, c.flip = flip;
  raw_->push_back(c);
}

void SdlTarget::put_sprite(const SpriteDraw& d) {
  if (leading_ && layer_cache_ && !raw_) {
    lead_.push_back(d);
    if (holding_) {
      if (held_ < layer_draws_.size() && same_draw(d, layer_draws_[held_])) {
        // The whole run the picture holds has come: the picture goes down instead.
        if (++held_ == layer_draws_.size()) {
          holding_ = false;
          SDL_RenderCopy(renderer_, layers_.get(), nullptr, nullptr);
          ++layer_puts_;
        }
        return;
      }
      release_held();
    }
    draw_sprite(d);
    if (capture_at_ && lead_.size() == capture_at_) capture_layers();
    return;
  }
  draw_sprite(d);
}

// Whether the draw puts the frame down upright at its own size with its corner on a whole pixel
// of a canvas of one pixel per unit: then a picture of one pixel per unit shows the same pixels
// as the art's larger one filtered down.
bool SdlTarget::on_whole_pixels(const SpriteDraw& d, const SpriteInfo& info) const {
  if (kx_ != 1 || ky_ != 1) return true;  // the strips are at the art's resolution anyway
  auto whole = [](double v) { return v == std::floor(v); };
  if (std::abs(d.xscale) != 1 || std::abs(d.yscale) != 1 || std::fmod(d.rotation, 360) != 0) return false;
  if (d.part) return whole(d.left) && whole(d.top) && whole(d.width) && whole(d.height) && whole(d.x) && whole(d.y);
  const double lx = d.xscale >= 0 ? info.xorigin : info.width - info.xorigin;
  const double ly = d.yscale >= 0 ? info.yorigin : info.height - info.yorigin;
  return whole(d.x - lx) && whole(d.y - ly);
}

void SdlTarget::draw_sprite(const SpriteDraw& d) {
  const SpriteInfo* info = sprites_.get(d.sprite);
  if (!info || d.alpha <= 0) return;
  SpriteTextures::Frame f = textures_.frame(d.sprite, d.frame, on_whole_pixels(d, *info));
  if (!f.texture) return;
  prepare(f.texture, d.blend, d.alpha, d.mode);
  // An opaque picture at full alpha covers what is under it: copied, not blended (the same pixels,
  // without the read of the canvas under it).
  if (f.opaque && d.mode == BlendMode::kNormal && alpha_byte(d.alpha) == 255) {
    SDL_SetTextureBlendMode(f.texture, SDL_BLENDMODE_NONE);
    if (raw_) prepared_.mode = SDL_BLENDMODE_NONE;
  }
  if (pieces_ && draws_pieces(d, *info)) return draw_pieces(d, *info, f);
  // Only the frame's trim rectangle (cut to the part, for a part draw), at its place in the frame:
  // the rest of the frame is transparent and would blend nothing.
  SpritePiece piece;
  if (!sprite_piece(d, *info, piece)) return;
  const Area& r = piece.rect;
  const double ppx = static_cast<double>(f.src.w) / info->width, ppy = static_cast<double>(f.src.h) / info->height;
  SDL_Rect src{
      f.src.x + static_cast<int>(std::lround(r.left * ppx)), f.src.y + static_cast<int>(std::lround(r.top * ppy)),
      static_cast<int>(std::lround((r.right - r.left) * ppx)), static_cast<int>(std::lround((r.bottom - r.top) * ppy))};
  if (src.w <= 0 || src.h <= 0) return;
  quad(f.texture, src, r.right - r.left, r.bottom - r.top, piece.ox, piece.oy, d.x, d.y, d.xscale, d.yscale,
       d.rotation);
}

// The frame's pieces, a quad each, given by its corners: every corner is worked out from the
// frame's own placement, so that two pieces that meet share the very same edge and no pixel on it
// is blended twice or left out. The colour and alpha go with the corners (SDL's quads ignore the
// texture's).
void SdlTarget::draw_pieces(const SpriteDraw& d, const SpriteInfo& info, const SpriteTextures::Frame& f) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(f.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
  const double ox = d.part ? d.left : info.xorigin, oy = d.part ? d.top : info.yorigin;
  auto px = [&](double u) { return static_cast<float>((d.x + (u - ox) * d.xscale) * kx_); };
  auto py = [&](double v) { return static_cast<float>((d.y + (v - oy) * d.yscale) * ky_); };
  const SDL_Color colour{d.blend.r, d.blend.g, d.blend.b, alpha_byte(d.alpha)};
  const double ppx = static_cast<double>(f.src.w) / info.width, ppy = static_cast<double>(f.src.h) / info.height;
  for (const FrameRect& p : *info.pieces_of(d.frame)) {
    SpritePiece piece;
    if (!sprite_piece(d, info, p, piece)) continue;
    const Area& r = piece.rect;
    const int sx0 = f.src.x + static_cast<int>(std::lround(r.left * ppx)),
              sy0 = f.src.y + static_cast<int>(std::lround(r.top * ppy)),
              sx1 = f.src.x + static_cast<int>(std::lround(r.right * ppx)),
              sy1 = f.src.y + static_cast<int>(std::lround(r.bottom * ppy));
    if (sx1 <= sx0 || sy1 <= sy0) continue;
    const float x0 = px(r.left), x1 = px(r.right), y0 = py(r.top), y1 = py(r.bottom);
    const float u0 = static_cast<float>(sx0) / static_cast<float>(tw),
                u1 = static_cast<float>(sx1) / static_cast<float>(tw);
    const float v0 = static_cast<float>(sy0) / static_cast<float>(th),
                v1 = static_cast<float>(sy1) / static_cast<float>(th);
    const SDL_Vertex corners[4] = {{{x0, y0}, colour, {u0, v0}},
                                   {{x1, y0}, colour, {u1, v0}},
                                   {{x0, y1}, colour, {u0, v1}},
                                   {{x1, y1}, colour, {u1, v1}}};
    put_quad(renderer_, f.texture, corners);
    if (raw_) {
      RawCall c = prepared_;
      c.type = RawCall::Type::kQuad;
      c.texture = f.texture;
      std::copy(std::begin(corners), std::end(corners), c.corners);
      raw_->push_back(c);
    }
  }
}

void SdlTarget::put_text(const TextDraw& d) {
  end_leading();
  draw_text(d);
}

void SdlTarget::draw_text(const TextDraw& d) {
  if (fonts_.empty() || d.alpha <= 0 || d.text.empty()) return;
  const int font = d.font >= 0 && d.font < static_cast<int>(fonts_.size()) ? d.font : 0;
  const double size = fonts_[font].size;
  const int slot = slots_[font];
  const int px =
      std::max(1, static_cast<int>(std::lround(size * std::min(kx_, ky_) * raster_factor(d.xscale, d.yscale))));
  const double units_per_px = size / px;
  // Lines follow each other at the font's line spacing at canvas scale, whatever the window size.
  const double skip = texts_.line_skip(slot, static_cast<int>(std::lround(size)));
  double top = 0;
  for (const std::string& line : split_lines(d.text)) {
    const TextCache::Line& l = texts_.line(slot, px, line);
    if (l.texture) {
      const double w = l.w * units_per_px, h = l.h * units_per_px;
      const double ax = d.align == HAlign::kCenter ? w / 2 : d.align == HAlign::kRight ? w : -fonts_[font].inset;
      prepare(l.texture, d.colour, d.alpha, d.mode);
      quad(l.texture, SDL_Rect{0, 0, l.w, l.h}, w, h, ax, -top, d.x, d.y, d.xscale, d.yscale, d.rotation);
    }
    top += skip;
  }
}

void SdlTarget::put_rect(const RectDraw& d) {
  end_leading();
  draw_rect(d);
}

void SdlTarget::draw_rect(const RectDraw& d) {
  if (d.alpha <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, sdl_mode(d.mode));
  SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, alpha_byte(d.alpha));
  const float x = static_cast<float>(d.x1 * kx_), y = static_cast<float>(d.y1 * ky_);
  const float w = static_cast<float>((d.x2 - d.x1) * kx_), h = static_cast<float>((d.y2 - d.y1) * ky_);
  RawCall fill;
  if (raw_) {
    fill.type = RawCall::Type::kFill;
    fill.colour = {d.colour.r, d.colour.g, d.colour.b, alpha_byte(d.alpha)};
    fill.mode = sdl_mode(d.mode);
  }
  if (!d.outline) {
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
    if (raw_) fill.fills = 1, fill.rects[0] = r, raw_->push_back(fill);
    return;
  }
  // An outline one canvas unit wide, inside the rectangle; the sides never overlap, so that a
  // translucent outline has no darker corners.
  const float tx = std::min(std::max(1.0f, static_cast<float>(kx_)), w),
              ty = std::min(std::max(1.0f, static_cast<float>(ky_)), h);
  const SDL_FRect sides[4] = {
      {x, y, w, ty}, {x, y + h - ty, w, ty}, {x, y + ty, tx, h - 2 * ty}, {x + w - tx, y + ty, tx, h - 2 * ty}};
  SDL_RenderFillRectsF(renderer_, sides, h > 2 * ty ? 4 : 2);
  if (raw_) {
    fill.fills = h > 2 * ty ? 4 : 2;
    std::copy(sides, sides + fill.fills, fill.rects);
    raw_->push_back(fill);
  }
}

double SdlTarget::text_width(int font, const std::string& text) {
  if (fonts_.empty()) return 0;
  if (font < 0 || font >= static_cast<int>(fonts_.size())) font = 0;
  const int px = std::max(1, static_cast<int>(std::lround(fonts_[font].size)));
  int best = 0;
  for (const std::string& line : split_lines(text)) best = std::max(best, texts_.width(slots_[font], px, line));
  return best * fonts_[font].size / px;
}

}  // namespace bungeo::sdl
