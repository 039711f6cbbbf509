/*
 * Supplies what the choice of canvas size rests on: the policy set in the environment, and whether
 * a renderer draws on the CPU, judged by SDL's name for it and, under OpenGL, by the driver's own
 * string.
 */
#include "platform/sdl/canvas_scale.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>

namespace bungeo::sdl {

CanvasScalePolicy canvas_scale_policy_from_environment() {
  const char* v = std::getenv("BUNGEO_CANVAS_SCALE");
  if (!v) return CanvasScalePolicy::kAuto;
  if (std::strcmp(v, "full") == 0) return CanvasScalePolicy::kFull;
  if (std::strcmp(v, "low") == 0) return CanvasScalePolicy::kLow;
  // An unknown value behaves like an unset one.
  return CanvasScalePolicy::kAuto;
}

bool renders_on_cpu(SDL_Renderer* renderer, std::string& name) {
  SDL_RendererInfo info{};
  // On failure the caller's name is left untouched.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  name = info.name ? info.name : "";
  if (name == "software") return true;
  // SDL's OpenGL renderers leave their context current; the driver names its rasteriser.
  if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // Looked up at run time, so this call needs no linked OpenGL library.
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* gl = get_string ? get_string(GL_RENDERER) : nullptr;
  if (!gl) return false;
  const std::string driver = reinterpret_cast<const char*>(gl);
  name += " (" + driver + ")";
  return driver.find("llvmpipe") != std::string::npos || driver.find("softpipe") != std::string::npos;
}

}  // namespace bungeo::sdl
