#pragma once
// The collection and settings menus driven through their real controls: the menu button, a
// category button, then the buttons of that category.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/save.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "temp_folder.h"

namespace bungeo::test {

// A save folder holding a "bread.ini" with the given lines, removed afterwards.
struct SaveFolder {
  TempFolder folder{"bungeo_collection"};
  std::string dir = folder.str();
  explicit SaveFolder(const std::string& lines) { std::ofstream(dir + "/" + kMainFile) << "[sys]\n" << lines; }
};

struct MenuDriver {
  GameWorld& g;
  World& w() { return g.world(); }
  void tap(const Entity& e) { g.host.tap(e.x, e.y); }

  // Opens the menu and chooses a category; its buttons have settled when this returns.
  // `before_choice` runs once the menu is up (the press on the menu button earned a bread).
  void open_category(int frame, const std::function<void()>& before_choice = {}) {
    g.host.frames(20);  // the menu button has grown in
    ASSERT_NE(w().first<o_menu>(), nullptr);
    tap(*w().first<o_menu>());
    g.host.frames(30);
    if (before_choice) before_choice();
    o_mn_bread* chosen = nullptr;
    w().each<o_mn_bread>([&](o_mn_bread& b) {
      if (b.image_index == frame) chosen = &b;
    });
    ASSERT_NE(chosen, nullptr);
    tap(*chosen);
    g.host.frames(45);
  }
  // The live entity of `kind` with this frame.
  Entity* entry(KindId kind, int frame) {
    Entity* found = nullptr;
    w().each(kind, [&](Entity& e) {
      if (e.image_index == frame) found = &e;
    });
    return found;
  }
  double saved(const char* file, const char* key) {
    Storage s(g.host.storage().dir());
    s.open(file);
    const double v = s.read_real(kSaveSection, key, -12345);
    s.close();
    return v;
  }
  std::string file_text(const char* file) {
    std::ifstream in(g.host.storage().dir() + "/" + file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<headless::RecordingTarget::Call> drawn(headless::RecordingTarget::Call::Type type) {
    std::vector<headless::RecordingTarget::Call> out;
    for (const auto& c : g.host.target().calls())
      if (c.type == type) out.push_back(c);
    return out;
  }
  std::vector<SpriteDraw> sprites_drawn(const std::string& name) {
    std::vector<SpriteDraw> out;
    const int id = w().sprite(name);
    for (const auto& c : drawn(headless::RecordingTarget::Call::Type::kSprite))
      if (c.sprite.sprite == id) out.push_back(c.sprite);
    return out;
  }
  std::vector<TextDraw> texts() {
    std::vector<TextDraw> out;
    for (const auto& c : drawn(headless::RecordingTarget::Call::Type::kText)) out.push_back(c.text);
    return out;
  }
  std::optional<TextDraw> text_at(double x, double y) {
    for (const TextDraw& t : texts())
      if (t.x == x && t.y == y) return t;
    return std::nullopt;
  }
};

}  // namespace bungeo::test
