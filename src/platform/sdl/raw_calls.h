#pragma once
// The SDL calls a frame came down to, kept so that a benchmark can issue the same list straight
// to SDL and compare what the render target adds on top of the renderer's own cost.
#include <SDL.h>

#include <vector>

namespace bungeo::sdl {

struct RawCall {
  enum class Type { kCopy, kFill, kQuad } type = Type::kCopy;
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;
  SDL_FPoint pivot{};
  bool turned = false;  // RenderCopyExF (turned or mirrored)
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color colour{255, 255, 255, 255};
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  int fills = 0;  // kFill: rectangles in rects[0..fills)
  SDL_FRect rects[4]{};
  SDL_Vertex corners[4]{};  // kQuad: top-left, top-right, bottom-left, bottom-right
};

// A quad given by its corners, as two triangles.
inline void put_quad(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
  static const int kTriangles[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(r, texture, corners, 4, kTriangles, 6);
}

// Issues the calls to the renderer's current target, in order.
inline void replay(SDL_Renderer* r, const std::vector<RawCall>& calls) {
  for (const RawCall& c : calls) {
    if (c.type == RawCall::Type::kFill) {
      SDL_SetRenderDrawBlendMode(r, c.mode);
      SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
      SDL_RenderFillRectsF(r, c.rects, c.fills);
      continue;
    }
    if (c.type == RawCall::Type::kQuad) {
      SDL_SetTextureBlendMode(c.texture, c.mode);
      put_quad(r, c.texture, c.corners);
      continue;
    }
    SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(c.texture, c.colour.a);
    SDL_SetTextureBlendMode(c.texture, c.mode);
    if (c.turned)
      SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, &c.pivot, c.flip);
    else
      SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
  }
}

}  // namespace bungeo::sdl
