#pragma once
// Lines of text rendered once into textures, at the pixel size they are drawn at, and kept while
// they are in use: a steady frame renders no text at all, only copies textures. A line that
// changes (the money) is put together from glyphs rendered once each, when that gives exactly
// the pixels the font renderer would (glyph_line.h); then changing it renders nothing either.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace bungeo::sdl {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens a font file (through SDL_RWops) and returns its slot; the same file gives the same
  // slot. -1 with a message when the file cannot be read or is not a font. `fuller`: a fuller cut
  // of the same font (the web page's, still downloading): the first text with a character the
  // font lacks takes it in the font's place, waiting for it on the web if it has not come yet.
  int add_font(const std::string& path, std::string& error, const std::string& fuller = "");

  struct Line {
    SDL_Texture* texture = nullptr;  // white on transparent; nullptr for an empty text
    int w = 0, h = 0;                // pixels
  };
  // One line (no '\n') of `slot` at `px` pixels.
  const Line& line(int slot, int px, std::string_view text);
  // Width in pixels of one line, as the font lays it out.
  int width(int slot, int px, std::string_view text);
  int line_skip(int slot, int px);

  // Called once per presented picture: forgets lines that have not been drawn for a while.
  void end_frame();
  // Drops every texture (the renderer lost them, or memory is short).
  void clear();
  size_t size() const { return lines_.size(); }
  // The line put together from cached glyphs, as line() would upload it; nullptr when the line
  // is rendered whole instead. The caller owns the surface (tests compare it with SDL_ttf's).
  SDL_Surface* glyph_line(int slot, int px, std::string_view text) {
    TTF_Font* f = font(slot, px);
    return f ? compose(slot, px, f, text) : nullptr;
  }
  // How many times SDL_ttf rendered something (a line or a glyph), for benchmarks.
  unsigned long long renders() const { return renders_; }

 private:
  struct FontFile {
    std::string path;    // the file asked for (the same file gives the same slot)
    std::string source;  // the file the sizes open: the path, or the fuller cut once taken
    std::unordered_map<int, Handle<TTF_Font>> sizes;
    std::string fuller;  // not taken yet; emptied once tried
  };
  struct Entry {
    Handle<SDL_Texture> texture;
    Line line;
    unsigned long long last_used = 0;
  };
  TTF_Font* font(int slot, int px);
  // Before `text` is measured or drawn: a font that lacks one of its characters and has a fuller
  // cut takes that cut. Lines already made stay valid: the cuts draw the same glyphs alike.
  void cover(int slot, std::string_view text);
  void take_fuller(FontFile& f);
  // The line from cached glyphs, or nullptr when a glyph of it cannot stand alone.
  SDL_Surface* compose(int slot, int px, TTF_Font* f, std::string_view text);
  struct Glyph {
    Handle<SDL_Surface> pixels;  // nullptr: the glyph cannot be drawn alone
    int advance = 0;
  };

  SDL_Renderer* renderer_;
  std::vector<std::unique_ptr<FontFile>> fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::unordered_map<uint64_t, Glyph> glyphs_;  // by slot, pixel size and code point
  unsigned long long renders_ = 0;
  std::string key_;
  unsigned long long frame_ = 0;
  Line empty_;
};

}  // namespace bungeo::sdl
