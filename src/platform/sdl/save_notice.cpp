#include "platform/sdl/save_notice.h"

#include <algorithm>

#include "platform/sdl/overlay.h"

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

void SaveNotice::failed(double now) {
  if (shown_at_ < 0) shown_at_ = now;
}

void SaveNotice::draw(Painter& p, double now) {
  if (shown_at_ < 0) return;
  const double t = now - shown_at_;
  if (t > kShowSeconds) return;
  const double fade = std::clamp(std::min(t, kShowSeconds - t) / kFadeSeconds, 0.0, 1.0);
  const auto a = [fade](Uint8 v) { return static_cast<Uint8>(v * fade); };
  const std::vector<std::string> lines = p.wrap(kSaveFailed, kTextSize, p.u(kStripWidth - 32));
  const float lh = p.line_height(kTextSize);
  // Under the money panel and the first-tap hint, over the baker's hat: seen, and gone in 5 s.
  Box2 strip = p.centred(240, 205, kStripWidth, 0);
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

void show_folder_busy(const std::string& line) {
  std::string text = kFolderBusy;
  for (char& c : text)
    if (c == '#') c = '\n';
  text += "\n\n" + line;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "붕어빵", text.c_str(), nullptr);
}

}  // namespace bungeo::sdl
