/*
 * Shows two notices about the save folder. SaveNotice keeps one number, the time of the first
 * failure, and each draw() works out from it whether the strip shows and how opaque it is, so
 * nothing has to switch it off. show_folder_busy works without the game's painter:
 * BusyWindow::open() builds the window, font and textures, then wait() blocks on events or save()
 * writes one picture. If any step of open() fails, SDL's message box carries the same text.
 */
#include "platform/sdl/save_notice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/overlay.h"
#include "platform/sdl/sdl_handles.h"

namespace bungeo::sdl {

namespace {
constexpr const char* kSaveFailed = "저장에 실패했습니다#저장 공간을 확인해 주세요";
constexpr const char* kFolderBusy =
    "이미 실행 중인 게임이 같은 저장 폴더를 쓰고 있어요.#그 게임을 닫은 뒤 다시 시작해 주세요.";
constexpr double kShowSeconds = 5;
constexpr double kFadeSeconds = 0.5;
constexpr double kTextSize = 20;
constexpr double kStripWidth = 400;
}  // namespace

// A negative shown_at_ means no failure yet. The first time is kept, so a later failure neither
// restarts the strip nor brings it back.
void SaveNotice::failed(double now) {
  if (shown_at_ < 0) shown_at_ = now;
}

void SaveNotice::draw(Painter& p, double now) {
  if (shown_at_ < 0) return;
  const double t = now - shown_at_;
  if (t > kShowSeconds) return;
  // Ramps up over the first half second and down over the last: t = 0.25 gives 0.5, t = 2 is
  // clamped to 1 and t = 4.9 gives 0.2.
  const double fade = std::clamp(std::min(t, kShowSeconds - t) / kFadeSeconds, 0.0, 1.0);
  // Shadow, body, edge bar and text all pass through this, so they fade together and keep their
  // relative opacity: 70 becomes 35 at half fade.
  const auto a = [fade](Uint8 v) { return static_cast<Uint8>(v * fade); };
  const std::vector<std::string> lines = p.wrap(kSaveFailed, kTextSize, p.u(kStripWidth - 32));
  const float lh = p.line_height(kTextSize);
  // Under the money panel and the first-tap hint, over the baker's hat: seen, and gone in 5 s.
  Box2 strip = p.centred(240, 205, kStripWidth, 0);
  // The strip was placed with no height, as that depends on the number of wrapped lines. The 28
  // units are 14 above the text and 14 below.
  strip.h = lh * static_cast<float>(lines.size()) + p.u(28);
  // A dark strip with light text: it reads as the game's own notice, not as part of the scene.
  p.rounded({strip.x, strip.y + p.u(3), strip.w, strip.h}, p.u(16), Rgba{0, 0, 0, a(70)});
  p.rounded(strip, p.u(16), Rgba{ui::kInk.r, ui::kInk.g, ui::kInk.b, a(235)});
  p.rounded({strip.x, strip.y, p.u(10), strip.h}, p.u(5), Rgba{ui::kPrimary.r, ui::kPrimary.g, ui::kPrimary.b, a(255)});
  float y = strip.y + p.u(14);
  for (const std::string& line : lines) {
    p.text(line, kTextSize, strip.x + strip.w / 2, y, HAlign::kCenter, Rgba{255, 248, 235, a(255)});
    y += lh;
  }
}

namespace {

// The message window: the lines centred on the game's panel colour, one button under them.
struct BusyWindow {
  // Members are destroyed in reverse order, so the textures go before the renderer that made them,
  // and the renderer before its window. Keep this order.
  Handle<SDL_Window> window;
  Handle<SDL_Renderer> renderer;
  Handle<TTF_Font> font;
  Handle<SDL_Texture> text, button_text;
  SDL_Rect text_box{}, button{};
  bool button_down = false;

  bool open(const std::string& message, const std::string& font_path) {
    window.reset(SDL_CreateWindow("붕어빵 포장마차", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 460, 240,
                                  SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return false;
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return false;
    int pw = 460, ph = 240;
    SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
    // Output pixels per window unit. On a display with twice the pixels pw is 920 and scale 2: the
    // font opens at 36 and the button is 320 x 96 at (300, 348).
    const float scale = static_cast<float>(pw) / 460.0f;
    font.reset(TTF_OpenFont(font_path.c_str(), static_cast<int>(std::lround(18 * scale))));
    if (!font) return false;
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color ink{ui::kInk.r, ui::kInk.g, ui::kInk.b, 255};
    Handle<SDL_Surface> lines(
        TTF_RenderUTF8_Blended_Wrapped(font.get(), message.c_str(), ink, static_cast<Uint32>(pw - 40 * scale)));
    Handle<SDL_Surface> ok(TTF_RenderUTF8_Blended(font.get(), "확인", SDL_Color{255, 255, 255, 255}));
    if (!lines || !ok) return false;
    text.reset(SDL_CreateTextureFromSurface(renderer.get(), lines.get()));
    button_text.reset(SDL_CreateTextureFromSurface(renderer.get(), ok.get()));
    if (!text || !button_text) return false;
    const int bh = static_cast<int>(48 * scale), bw = static_cast<int>(160 * scale);
    button = {(pw - bw) / 2, ph - bh - static_cast<int>(18 * scale), bw, bh};
    // Centres the text in the space above the button; text taller than that space starts at the
    // top edge instead of above it.
    text_box = {(pw - lines->w) / 2, std::max(0, (button.y - lines->h) / 2), lines->w, lines->h};
    return true;
  }

  void draw() {
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderDrawColor(r, ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, text.get(), nullptr, &text_box);
    const Rgba fill = button_down ? ui::kPrimaryLit : ui::kPrimary;
    SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRect(r, &button);
    int tw = 0, th = 0;
    SDL_QueryTexture(button_text.get(), nullptr, nullptr, &tw, &th);
    const SDL_Rect label{button.x + (button.w - tw) / 2, button.y + (button.h - th) / 2, tw, th};
    SDL_RenderCopy(r, button_text.get(), nullptr, &label);
  }

  // The pointer in the renderer's pixels.
  SDL_Point pixels(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
    // Mouse events come in window units, but the button is laid out in output pixels: in a 460
    // wide window with 920 pixels, x = 230 becomes 460.
    return {x * pw / std::max(ww, 1), y * ph / std::max(wh, 1)};
  }

  void wait() {
    for (;;) {
      draw();
      SDL_RenderPresent(renderer.get());
      SDL_Event e;
      // Sleeps until something happens, so the window is redrawn once per event and not in a busy
      // loop. An error ends the wait.
      if (!SDL_WaitEvent(&e)) return;
      switch (e.type) {
        case SDL_QUIT:
          return;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return;
          break;
        case SDL_KEYDOWN:
          if (is_enter_key(e.key.keysym.scancode) || is_back_key(e.key.keysym.scancode) ||
              e.key.keysym.scancode == SDL_SCANCODE_SPACE)
            return;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const SDL_Point p = pixels(e.button.x, e.button.y);
          const bool on = SDL_PointInRect(&p, &button);
          if (e.type == SDL_MOUSEBUTTONDOWN) button_down = on;
          if (e.type == SDL_MOUSEBUTTONUP) {
            // A click counts when it was both pressed and released on the button; sliding off
            // before the release cancels it.
            if (button_down && on) return;
            button_down = false;
          }
          break;
        }
        default:
          break;
      }
    }
  }

  // Reads the pixels back before any present, since the back buffer's contents are not defined
  // after one.
  bool save(const std::string& path) {
    draw();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
    Handle<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32));
    return shot &&
           SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
           IMG_SavePNG(shot.get(), path.c_str()) == 0;
  }
};

}  // namespace

void show_folder_busy(const std::string& line, const std::string& font, const std::string& screenshot) {
  // The message marks its line breaks with '#', while SDL_ttf and the system's box both expect a
  // newline.
  std::string text = kFolderBusy;
  for (char& c : text)
    if (c == '#') c = '\n';
  text += "\n\n" + line;
  BusyWindow w;
  if (!font.empty() && w.open(text, font)) {
    if (screenshot.empty())
      w.wait();
    else if (!w.save(screenshot))
      std::fprintf(stderr, "bungeo: cannot save the screenshot %s: %s\n", screenshot.c_str(), SDL_GetError());
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "붕어빵 포장마차", text.c_str(), nullptr);
}

}  // namespace bungeo::sdl
