// Pictures of the play field for looking at the game: each scene prepares a save folder, plays a
// short script on the headless host and draws chosen frames through the desktop backend's real
// renderer (SDL's accelerated one under Xvfb, or its software one) into PNG files.
//
//   bungeo_shots [--assets DIR] [--out DIR] [--scale S] [--software] [--check-bounds] SCENE.txt...
//
// A scene is the automation script of the headless mode with three more commands:
//   save KEY=VALUE     a key of "bread.ini" (section "sys") written before the game starts
//   repeat N COMMAND   runs a script command N times
//   shot NAME          runs one frame and writes its picture as NAME.png
// A save without "key" passes the integrity test, so scenes need not compute it.
//
// With --check-bounds every shot also checks that each sprite at rest lies inside the 480 x 850
// canvas: a sprite drawn in the shot's frame as in the frame before (same picture, moved by less
// than half a unit, same scales and rotation) must have the visible part of its picture (its mask's bounds) inside the
// canvas. Things that slide in from outside are moving and so not at rest. Any sprite outside is
// reported and the tool exits with 1.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/state_dump.h"
#include "game/definition.h"
#include "platform/headless/host.h"
#include "platform/sdl/offscreen.h"

namespace fs = std::filesystem;
using namespace bungeo;

namespace {

struct Options {
  std::string assets = BUNGEO_ASSETS_OUT;
  std::string out = "shots";
  double scale = 2;
  bool software = false;
  bool check_bounds = false;
  std::vector<std::string> scenes;
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  const auto e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

bool starts_with(const std::string& s, const char* word) {
  const std::string w = std::string(word) + " ";
  return s.rfind(w, 0) == 0;
}

class Scene {
 public:
  Scene(const Options& o, sdl::OffscreenCanvas& pictures) : o_(o), pictures_(pictures) {}

  bool run(const std::string& path) {
    std::ifstream in(path);
    if (!in) return fail(path, 0, "cannot read the scene");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(trim(line));

    // The save folder is made afresh for every scene, from its save lines.
    const std::string name = fs::path(path).stem().string();
    const fs::path save_dir = fs::path(o_.out) / ".saves" / name;
    fs::remove_all(save_dir);
    fs::create_directories(save_dir);
    {
      std::ofstream ini(save_dir / "bread.ini");
      ini << "[sys]\n";
      for (const std::string& l : lines)
        if (starts_with(l, "save")) ini << trim(l.substr(5)) << "\n";
    }

    headless::HostOptions ho;
    ho.assets_dir = o_.assets;
    ho.save_dir = save_dir.string();
    ho.seed = 7;
    headless::Host host(game_definition(), ho);
    host.global_fields = describe_global;
    host.start();

    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      const int n = static_cast<int>(i) + 1;
      if (l.empty() || l[0] == '#' || starts_with(l, "save")) continue;
      if (starts_with(l, "shot")) {
        if (!shot(host, trim(l.substr(5)))) return fail(path, n, "cannot write the picture");
        continue;
      }
      long long times = 1;
      std::string command = l;
      if (starts_with(l, "repeat")) {
        std::istringstream ss(l.substr(7));
        ss >> times;
        std::getline(ss, command);
        command = trim(command);
      }
      for (long long k = 0; k < times; ++k)
        if (!script(host, command)) return fail(path, n, "not a script command: " + command);
      if (host.ended()) return fail(path, n, "the game ended");
    }
    return true;
  }

 private:
  bool script(headless::Host& host, const std::string& line) {
    auto parsed = headless::parse_script(line);
    if (std::holds_alternative<headless::ScriptError>(parsed)) return false;
    for (const auto& c : std::get<std::vector<headless::Command>>(parsed)) host.run(c, std::cout);
    return true;
  }

  // The frame is drawn into the real renderer instead of the recording target, and recorded too.
  bool shot(headless::Host& host, const std::string& name) {
    Canvas& canvas = host.world().canvas();
    const std::vector<headless::RecordingTarget::Call> before = host.target().calls();
    Tee both(pictures_.target(), host.target());
    canvas.set_target(both);
    host.frames(1);
    canvas.set_target(host.target());
    pictures_.finish();
    const std::string file = (fs::path(o_.out) / (name + ".png")).string();
    if (!pictures_.save_png(file)) return false;
    std::cout << file << "\n";
    if (o_.check_bounds) out_of_canvas_ += check_bounds(name, host, before, host.target().calls());
    return true;
  }

  // Draws into two targets at once: the picture, and the recording the bounds check reads.
  class Tee final : public RenderTarget {
   public:
    Tee(RenderTarget& a, headless::RecordingTarget& b) : a_(a), b_(b) {}
    void begin_frame() override { a_.begin_frame(), b_.begin_frame(); }
    void end_frame() override { a_.end_frame(), b_.end_frame(); }
    void sprite(const SpriteDraw& d) override { a_.sprite(d), b_.sprite(d); }
    void text(const TextDraw& d) override { a_.text(d), b_.text(d); }
    void rect(const RectDraw& d) override { a_.rect(d), b_.rect(d); }
    double text_width(int font, const std::string& text) override { return a_.text_width(font, text); }

   private:
    RenderTarget& a_;
    headless::RecordingTarget& b_;
  };

  // The same picture drawn in nearly the same way: an easing button creeps by less than a unit per
  // frame long after it has visibly settled.
  static bool same_draw(const SpriteDraw& a, const SpriteDraw& b) {
    return a.sprite == b.sprite && a.frame == b.frame && std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 &&
           std::abs(a.xscale - b.xscale) < 0.01 && std::abs(a.yscale - b.yscale) < 0.01 &&
           std::abs(a.rotation - b.rotation) < 0.5 && a.part == b.part && a.left == b.left && a.top == b.top &&
           a.width == b.width && a.height == b.height;
  }

  static bool is_carousel(const std::string& sprite) {
    return sprite == "spr_shop" || sprite == "spr_shop_o" || sprite == "spr_book";
  }

  // How many sprites at rest in the shot's frame reach outside the canvas; each is reported.
  int check_bounds(const std::string& shot, headless::Host& host,
                   const std::vector<headless::RecordingTarget::Call>& before,
                   const std::vector<headless::RecordingTarget::Call>& now) {
    constexpr double kSlack = 0.5;  // half a unit: rounding of scaled pictures
    const SpriteBank& bank = host.world().sprites();
    int bad = 0;
    for (const auto& c : now) {
      if (c.type != headless::RecordingTarget::Call::Type::kSprite || c.sprite.alpha <= 0) continue;
      const SpriteDraw& d = c.sprite;
      if (d.xscale == 0 || d.yscale == 0) continue;
      const bool at_rest = std::any_of(before.begin(), before.end(), [&](const auto& p) {
        return p.type == headless::RecordingTarget::Call::Type::kSprite && same_draw(p.sprite, d);
      });
      if (!at_rest) continue;
      const SpriteInfo* info = bank.get(d.sprite);
      if (!info) continue;
      // The carousels show their neighbours to the sides, 200 units apart, past the edges by their
      // layout; only the current item (near the middle) must fit.
      if (is_carousel(info->name) && std::abs(d.x - kRoomWidth / 2) >= 100) continue;
      // The visible part of the picture, in sprite units: the picture's box, narrowed to its mask
      // where the mask is smaller (a mask larger than its picture catches presses around it).
      double l = 0, t = 0, r = info->width, b = info->height;
      if (info->mask.right > info->mask.left && info->mask.bottom > info->mask.top) {
        l = std::max(l, static_cast<double>(info->mask.left)), t = std::max(t, static_cast<double>(info->mask.top));
        r = std::min(r, static_cast<double>(info->mask.right)), b = std::min(b, static_cast<double>(info->mask.bottom));
      }
      if (!d.part) {
        l -= info->xorigin, r -= info->xorigin, t -= info->yorigin, b -= info->yorigin;
      } else {
        l = std::max(l, d.left) - d.left, t = std::max(t, d.top) - d.top;
        r = std::min(r, d.left + d.width) - d.left, b = std::min(b, d.top + d.height) - d.top;
        if (r <= l || b <= t) continue;
      }
      const double rad = d.rotation * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (double u : {l, r})
        for (double v : {t, b}) {
          const double px = d.x + cs * u * d.xscale + sn * v * d.yscale;
          const double py = d.y - sn * u * d.xscale + cs * v * d.yscale;
          x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
      if (x0 < -kSlack || y0 < -kSlack || x1 > kRoomWidth + kSlack || y1 > kRoomHeight + kSlack) {
        std::cerr << "bungeo_shots: " << shot << ": " << info->name << " frame " << d.frame << " at (" << d.x << ", "
                  << d.y << ") covers x " << x0 << " to " << x1 << ", y " << y0 << " to " << y1
                  << ": outside the 480 x 850 canvas\n";
        ++bad;
      }
    }
    return bad;
  }

 public:
  int out_of_canvas() const { return out_of_canvas_; }

 private:
  bool fail(const std::string& path, int line, const std::string& why) {
    std::cerr << "bungeo_shots: " << path;
    if (line) std::cerr << ":" << line;
    std::cerr << ": " << why << "\n";
    return false;
  }

  const Options& o_;
  sdl::OffscreenCanvas& pictures_;
  int out_of_canvas_ = 0;
};

void usage() {
  std::cerr
      << "usage: bungeo_shots [--assets DIR] [--out DIR] [--scale S] [--software] [--check-bounds] SCENE.txt...\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--assets")
      o.assets = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--scale")
      o.scale = std::atof(value().c_str());
    else if (a == "--software")
      o.software = true;
    else if (a == "--check-bounds")
      o.check_bounds = true;
    else if (a.rfind("--", 0) == 0)
      return usage(), 2;
    else
      o.scenes.push_back(a);
  }
  if (o.scenes.empty() || o.scale <= 0) return usage(), 2;
  fs::create_directories(o.out);

  sdl::OffscreenCanvas::Options po;
  po.assets_dir = o.assets;
  po.pixel_scale = o.scale;
  po.renderer = o.software ? sdl::OffscreenCanvas::Renderer::kSoftware : sdl::OffscreenCanvas::Renderer::kAccelerated;
  std::string error;
  auto pictures = sdl::OffscreenCanvas::create(po, error);
  if (!pictures) {
    std::cerr << "bungeo_shots: " << error << "\n";
    return 1;
  }
  std::cerr << "bungeo_shots: drawing with SDL's " << pictures->renderer_name() << " renderer\n";

  int failed = 0;
  for (const std::string& scene : o.scenes) {
    Scene s(o, *pictures);
    if (!s.run(scene) || s.out_of_canvas() > 0) ++failed;
  }
  return failed ? 1 : 0;
}
