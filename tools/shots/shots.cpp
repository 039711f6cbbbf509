// Pictures of the play field for looking at the game: each scene prepares a save folder, plays a
// short script on the headless host and draws chosen frames through the desktop backend's real
// renderer (SDL's accelerated one under Xvfb, or its software one) into PNG files.
//
//   bungeo_shots [--assets DIR] [--out DIR] [--scale S] [--software] SCENE.txt...
//
// A scene is the automation script of the headless mode with three more commands:
//   save KEY=VALUE     a key of "bread.ini" (section "sys") written before the game starts
//   repeat N COMMAND   runs a script command N times
//   shot NAME          runs one frame and writes its picture as NAME.png
// A save without "key" passes the integrity test, so scenes need not compute it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/registry.h"
#include "core/state_dump.h"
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

  // The frame is drawn into the real renderer instead of the recording target.
  bool shot(headless::Host& host, const std::string& name) {
    Canvas& canvas = host.world().canvas();
    canvas.set_target(pictures_.target());
    host.frames(1);
    canvas.set_target(host.target());
    pictures_.finish();
    const std::string file = (fs::path(o_.out) / (name + ".png")).string();
    if (!pictures_.save_png(file)) return false;
    std::cout << file << "\n";
    return true;
  }

  bool fail(const std::string& path, int line, const std::string& why) {
    std::cerr << "bungeo_shots: " << path;
    if (line) std::cerr << ":" << line;
    std::cerr << ": " << why << "\n";
    return false;
  }

  const Options& o_;
  sdl::OffscreenCanvas& pictures_;
};

void usage() { std::cerr << "usage: bungeo_shots [--assets DIR] [--out DIR] [--scale S] [--software] SCENE.txt...\n"; }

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
    if (!s.run(scene)) ++failed;
  }
  return failed ? 1 : 0;
}
