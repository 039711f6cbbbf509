#include "platform/sdl/text_cache.h"

#include <algorithm>

#include "platform/sdl/glyph_line.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace bungeo::sdl {

namespace {
// A line not drawn for two seconds is dropped; texts that change every frame (a counting number)
// therefore hold at most two seconds' worth of textures.
constexpr unsigned long long kKeepFrames = 120;
constexpr unsigned long long kSweepEvery = 60;
constexpr int kMaxPixelSize = 512;

// The next code point of UTF-8 text from `i` on, and `i` past it; a malformed byte is U+FFFD.
uint32_t next_code_point(std::string_view text, size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  int more = 0;
  uint32_t c = b;
  if (b >= 0xF0)
    c = b & 0x07, more = 3;
  else if (b >= 0xE0)
    c = b & 0x0F, more = 2;
  else if (b >= 0xC0)
    c = b & 0x1F, more = 1;
  else if (b >= 0x80)
    return 0xFFFD;
  for (; more > 0; --more) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

// Whether a file opens and holds something.
bool readable(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw);
  SDL_RWclose(rw);
  return size > 0;
}
}  // namespace

int TextCache::add_font(const std::string& path, std::string& error, const std::string& fuller) {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i]->path == path) return static_cast<int>(i);
  auto file = std::make_unique<FontFile>();
  file->path = file->source = path;
  file->fuller = fuller;
  if (!readable(path)) {
    error = "cannot read the font " + path;
    return -1;
  }
  fonts_.push_back(std::move(file));
  const int slot = static_cast<int>(fonts_.size()) - 1;
  if (!font(slot, 24)) {
    fonts_.pop_back();
    error = "cannot open the font " + path + ": " + sdl_error();
    return -1;
  }
  return slot;
}

TTF_Font* TextCache::font(int slot, int px) {
  if (slot < 0 || slot >= static_cast<int>(fonts_.size())) return nullptr;
  px = std::clamp(px, 1, kMaxPixelSize);
  FontFile& f = *fonts_[slot];
  auto it = f.sizes.find(px);
  if (it != f.sizes.end()) return it->second.get();
  // Each size reads the file itself, only what it needs of it (the tables and the glyphs drawn):
  // a whole font read into memory would cost the start its time and the game its megabytes.
  SDL_RWops* rw = SDL_RWFromFile(f.source.c_str(), "rb");
  TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!opened) return nullptr;
  f.sizes.emplace(px, Handle<TTF_Font>(opened));
  return opened;
}

void TextCache::cover(int slot, std::string_view text) {
  if (slot < 0 || slot >= static_cast<int>(fonts_.size())) return;
  FontFile& f = *fonts_[slot];
  if (f.fuller.empty() || f.sizes.empty()) return;
  TTF_Font* any = f.sizes.begin()->second.get();
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    if (!TTF_GlyphIsProvided32(any, next_code_point(text, i))) {
      take_fuller(f);
      return;
    }
  }
}

void TextCache::take_fuller(FontFile& f) {
  const std::string path = std::move(f.fuller);
  f.fuller.clear();
#ifdef __EMSCRIPTEN__
  web_wait_for_file(path);
#endif
  if (!readable(path)) {
    SDL_Log("bungeo: the fuller font %s cannot be read; %s stays", path.c_str(), f.path.c_str());
    return;
  }
  // Every size reads from its file: they go first, and open again from the fuller one when asked.
  f.sizes.clear();
  f.source = path;
}

const TextCache::Line& TextCache::line(int slot, int px, std::string_view text) {
  if (text.empty()) return empty_;
  key_.assign(reinterpret_cast<const char*>(&slot), sizeof slot);
  key_.append(reinterpret_cast<const char*>(&px), sizeof px);
  key_.append(text);
  auto it = lines_.find(key_);
  if (it != lines_.end()) {
    it->second.last_used = frame_;
    return it->second.line;
  }
  Entry e;
  e.last_used = frame_;
  cover(slot, text);
  if (TTF_Font* f = font(slot, px)) {
    Handle<SDL_Surface> surface(compose(slot, px, f, text));
    if (!surface) {
      const std::string s(text);
      surface.reset(TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255}));
      ++renders_;
    }
    if (surface) {
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        e.line = {e.texture.get(), surface->w, surface->h};
      }
    }
  }
  // A failed line is remembered too, so that it is not tried again every frame.
  return lines_.emplace(key_, std::move(e)).first->second.line;
}

int TextCache::width(int slot, int px, std::string_view text) {
  cover(slot, text);
  TTF_Font* f = font(slot, px);
  if (!f || text.empty()) return 0;
  const std::string s(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int TextCache::line_skip(int slot, int px) {
  TTF_Font* f = font(slot, px);
  return f ? TTF_FontLineSkip(f) : px;
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % kSweepEvery != 0) return;
  std::erase_if(lines_, [this](const auto& kv) { return frame_ - kv.second.last_used > kKeepFrames; });
}

void TextCache::clear() {
  lines_.clear();
  glyphs_.clear();
}

SDL_Surface* TextCache::compose(int slot, int px, TTF_Font* f, std::string_view text) {
  std::vector<uint32_t> points;
  if (!glyph_line_code_points(text, points) || points.empty()) return nullptr;
  const int h = TTF_FontHeight(f);
  int w = 0;
  std::vector<const Glyph*> line;
  for (const uint32_t c : points) {
    const uint64_t key = (static_cast<uint64_t>(slot) << 42) | (static_cast<uint64_t>(px) << 21) | c;
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
      Glyph g;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      // A glyph the font lacks, or one reaching past its own advance, is drawn by the font
      // renderer with its neighbours in mind: such lines are rendered whole.
      if (TTF_GlyphIsProvided32(f, c) && TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0 &&
          minx >= 0 && maxx <= advance && advance > 0) {
        Handle<SDL_Surface> rendered(TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255}));
        ++renders_;
        if (rendered) g.pixels.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (g.pixels && g.pixels->h != h) g.pixels.reset();
        g.advance = advance;
      }
      it = glyphs_.emplace(key, std::move(g)).first;
    }
    if (!it->second.pixels) return nullptr;
    line.push_back(&it->second);
    w += it->second.advance;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // The font renderer leaves white with no coverage around the glyphs, and where two glyphs'
  // pictures meet keeps the greater coverage.
  SDL_FillRect(out, nullptr, 0x00FFFFFF);
  int x = 0;
  for (const Glyph* g : line) {
    const SDL_Surface* p = g->pixels.get();
    for (int y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) +
                                                          static_cast<ptrdiff_t>(y) * p->pitch);
      auto* dst =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
      for (int i = 0; i < p->w && x + i < w; ++i)
        if ((src[i] >> 24) > (dst[x + i] >> 24)) dst[x + i] = src[i];
    }
    x += g->advance;
  }
  return out;
}

}  // namespace bungeo::sdl
