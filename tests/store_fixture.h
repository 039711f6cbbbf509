#pragma once
// The upgrade store through its real controls: the menu, the store category, a line, the sheet and
// its buy button.
#include <string>
#include <vector>

#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "menu/o_menu.h"
#include "menu/o_mn_bread.h"
#include "menu/o_ok.h"
#include "menu/o_paper.h"
#include "menu/o_sh_bread.h"

namespace bungeo::test {

struct Store {
  GameWorld g;
  Global& global = g.global;
  // save_dir empty: a fresh temporary folder.
  explicit Store(std::string save_dir = "") : g(std::move(save_dir)) {
    g.to_play();
    g.host.frames(20);
  }
  World& w() { return g.world(); }
  void tap(const Entity& e) { g.host.tap(e.x, e.y); }
  // The menu, then the upgrade-store category, until the four lines have settled.
  void open_store() {
    ASSERT_NE(w().first<o_menu>(), nullptr);
    tap(*w().first<o_menu>());
    g.host.frames(30);
    o_mn_bread* store = nullptr;
    w().each<o_mn_bread>([&](o_mn_bread& b) {
      if (b.image_index == 0) store = &b;
    });
    ASSERT_NE(store, nullptr);
    tap(*store);
    g.host.frames(45);
    ASSERT_EQ(w().count(kind::o_sh_bread), 4);
  }
  o_sh_bread* line(int sh) {
    o_sh_bread* found = nullptr;
    w().each<o_sh_bread>([&](o_sh_bread& b) {
      if (b.sh == sh && !b.des) found = &b;
    });
    return found;
  }
  // Chooses a line and waits for the sheet to settle with its buy button.
  void open_line(int sh) {
    o_sh_bread* b = line(sh);
    ASSERT_NE(b, nullptr) << sh;
    tap(*b);
    g.host.frames(30);
    ASSERT_EQ(w().count(kind::o_paper), 1);
    ASSERT_EQ(w().count(kind::o_ok), 1);
  }
  o_paper* sheet() { return w().first<o_paper>(); }
  o_ok* buy_button() { return w().first<o_ok>(); }
  void buy() { tap(*buy_button()); }
  // Texts drawn in the last frame.
  std::vector<std::string> texts() { return g.texts(); }
  bool drew_text_containing(const std::string& part) {
    for (const std::string& s : texts())
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
  double saved(const char* key) {
    Storage s(g.host.storage().dir());
    s.open(kMainFile);
    const double v = s.read_real(kSaveSection, key, -12345);
    s.close();
    return v;
  }
  // Presses anywhere until no popup is up.
  void close_popups() {
    for (int i = 0; i < 40 && (w().count(kind::o_bread_p) + w().count(kind::o_bread_up)) > 0; ++i) {
      g.host.tap(240, 300);
      g.host.frames(5);
    }
  }
};

inline std::string nl(std::string s) { return hash_to_newlines(s); }

}  // namespace bungeo::test
