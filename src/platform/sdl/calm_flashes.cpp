/*
 * Forwards drawing to an inner target and lowers the alpha of draws that would whiten most of the
 * canvas. rect() and sprite() pick those draws out and pass their alpha through soften(), whose
 * first call in a frame decides whether a new flash may start and fixes the ceiling for the rest
 * of that frame. end_frame() hands the frame's maxima on to the next one and begin_frame() clears
 * them, so the two must bracket the draws. The free functions at the end ask KDE's settings file
 * first, then gsettings.
 */
#include "platform/sdl/calm_flashes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/reals.h"

namespace bungeo::sdl {

namespace {
constexpr double kCanvasArea = 480.0 * 850.0;
constexpr double kFlashShare = 0.75;  // of the canvas, covered by one draw
constexpr double kRising = 0.01;      // brighter than the frame before by this: a new flash

// The sign is dropped because a mirrored scale or swapped corners make a side negative. The
// threshold is 306000 square units: 480 x 640 (307200) counts, 480 x 600 (288000) does not.
bool covers_screen(double w, double h) { return std::abs(w * h) >= kFlashShare * kCanvasArea; }
bool light(Color c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; }
}  // namespace

void CalmFlashes::begin_frame() {
  asked_ = shown_ = 0;
  decided_ = false;
  inner_.begin_frame();
}

void CalmFlashes::end_frame() {
  asked_before_ = asked_;
  shown_before_ = shown_;
  ++frame_;
  inner_.end_frame();
}

double CalmFlashes::soften(double alpha) {
  if (!decided_) {
    // A start leaves the window after 60 frames: one from frame 10 is dropped once frame_ is 70.
    decided_ = true;
    while (!starts_.empty() && starts_.front() <= frame_ - kSecond) starts_.pop_front();
    // Only a rise opens a flash, so a fading one uses a single slot: asking 0.9 and then 0.8
    // starts once and is drawn at 0.3 both times.
    const bool starts = alpha > asked_before_ + kRising;
    if (starts && static_cast<int>(starts_.size()) < kMaxPerSecond) {
      starts_.push_back(frame_);
      limit_ = kMaxAlpha;
    } else {
      // A fade, or a rise with no slot left, is held to what the last frame showed. After a frame
      // without a flash that is 0, and the callers then skip the draw.
      limit_ = std::min(kMaxAlpha, shown_before_);
    }
  }
  asked_ = std::max(asked_, alpha);
  const double shown = std::min(alpha, limit_);
  shown_ = std::max(shown_, shown);
  return shown;
}

void CalmFlashes::rect(const RectDraw& d) {
  if (d.outline || !light(d.colour) || !covers_screen(d.x2 - d.x1, d.y2 - d.y1)) return inner_.rect(d);
  RectDraw soft = d;
  soft.alpha = soften(d.alpha);
  if (soft.alpha > 0) inner_.rect(soft);
}

void CalmFlashes::sprite(const SpriteDraw& d) {
  // Only additive sprites are looked up; for the others info stays null and the draw is forwarded
  // unchanged below.
  const SpriteInfo* info = d.mode == BlendMode::kAdd ? sprites_.get(d.sprite) : nullptr;
  const double w = d.part ? d.width : info ? info->width : 0;
  const double h = d.part ? d.height : info ? info->height : 0;
  if (!info || !light(d.blend) || !covers_screen(w * d.xscale, h * d.yscale)) return inner_.sprite(d);
  SpriteDraw soft = d;
  soft.alpha = soften(d.alpha);
  if (soft.alpha > 0) inner_.sprite(soft);
}

bool kde_wants_less_motion(std::string_view kdeglobals) {
  bool in_kde = false;
  size_t at = 0;
  while (at < kdeglobals.size()) {
    size_t end = kdeglobals.find('\n', at);
    if (end == std::string_view::npos) end = kdeglobals.size();
    std::string_view line = kdeglobals.substr(at, end - at);
    // Without a final newline this steps past the end of the text, which ends the loop.
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty() && line.front() == '[') {
      in_kde = line == "[KDE]";
      continue;
    }
    constexpr std::string_view kKey = "AnimationDurationFactor";
    if (!in_kde || line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // A longer key that merely begins with kKey has another character here and is passed over.
    if (line.empty() || line.front() != '=') continue;
    line.remove_prefix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    double factor = 1;
    // The first value that parses decides; one that does not parse leaves the search running.
    if (parse_real(line, factor)) return factor <= 0;
  }
  return false;
}

bool desktop_wants_less_motion() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // KDE keeps its animation speed in the user's kdeglobals (0: animations off), a file read as
  // text; no KDE, no file.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset; with neither one usable the KDE check is skipped.
  const std::string dir = config && *config ? config : home && *home ? std::string(home) + "/.config" : "";
  if (!dir.empty()) {
    std::ifstream in(dir + "/kdeglobals", std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (kde_wants_less_motion(text)) return true;
  }
  // GNOME's switch, through a fixed command, no input of anyone's in it; a desktop without
  // gsettings says nothing.
  FILE* p = popen("gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null", "r");
  if (!p) return false;
  char line[32] = {};
  const bool got = std::fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  // Only the start is compared, since fgets keeps the newline.
  return got && std::string(line).rfind("false", 0) == 0;
#else
  return false;
#endif
}

}  // namespace bungeo::sdl
