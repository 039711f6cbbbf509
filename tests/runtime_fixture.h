#pragma once
// A small world of test kinds on the headless backend, with rectangle sprites made in code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/host.h"

namespace bungeo::test {

// A kind whose handlers are set per test; every call is also written to the shared log.
class Probe : public Entity {
 public:
  explicit Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void(Probe&)> create, step, destroyed, press_on, press_any, end_step, begin_step;
  std::function<void(Probe&, int)> alarmed;
  std::function<void(Probe&, Entity&)> collided;
  double value = 0;

  void on_create() override {
    note("create");
    if (create) create(*this);
  }
  void on_destroy() override {
    note("destroy");
    if (destroyed) destroyed(*this);
  }
  void on_begin_step() override {
    note("begin_step");
    if (begin_step) begin_step(*this);
  }
  void on_alarm(int n) override {
    note("alarm" + std::to_string(n));
    if (alarmed) alarmed(*this, n);
  }
  void on_back_key() override { note("back"); }
  void on_press() override {
    note("press_on");
    if (press_on) press_on(*this);
  }
  void on_press_anywhere() override {
    note("press_any");
    if (press_any) press_any(*this);
  }
  void on_held_anywhere() override { note("held_any"); }
  void on_release_anywhere() override { note("release_any"); }
  void on_step() override {
    note("step");
    if (step) step(*this);
  }
  void on_collision(Entity& o) override {
    note("collision");
    if (collided) collided(*this, o);
  }
  void on_end_step() override {
    note("end_step");
    if (end_step) end_step(*this);
  }
  void on_animation_end() override { note("animation_end"); }
  void on_outside_room() override { note("outside"); }
  void on_game_start() override { note("game_start"); }
  void on_draw(Canvas& c) override {
    note("draw");
    draw_self(c);
  }
  void fields(FieldSink& s) const override { s.field("value", value); }

 private:
  void note(const std::string& what) {
    if (log_) log_->push_back(tag_ + ":" + what);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

// Kinds 0..3 are probes tagged "a".."d"; room "one" starts empty, room "two" holds one "d".
struct RuntimeWorld {
  std::vector<std::string> log;
  std::unique_ptr<headless::Host> host;
  std::function<void(Probe&)> on_new;  // runs before the create handler of every probe

  RuntimeWorld() {
    GameDef def;
    const char* tags[] = {"a", "b", "c", "d"};
    for (int k = 0; k < 4; ++k)
      def.kinds.push_back({tags[k],
                           [this, t = std::string(tags[k])] {
                             auto p = std::make_unique<Probe>(&log, t);
                             if (on_new) on_new(*p);
                             return p;
                           },
                           k == 2});
    def.rooms = {{"one", {}}, {"two", {{3, 10, 10}}}};
    SpriteBank bank;
    SpriteInfo box{"box", "", 4, 20, 20, 1, 10, 10, {}, {}, {}, {}, {}};
    box.mask = {Mask::Kind::kRect, 0, 0, 20, 20, {}};
    bank.add(box);
    // A 4 x 4 ring: only the border is solid, so the centre does not take presses.
    SpriteInfo ring{"ring", "", 1, 4, 4, 1, 0, 0, {}, {}, {}, {}, {}};
    ring.mask.kind = Mask::Kind::kAlpha;
    ring.mask.bits = {0xF0, 0x90, 0x90, 0xF0};
    ring.mask.left = 0, ring.mask.top = 0, ring.mask.right = 4, ring.mask.bottom = 4;
    bank.add(ring);
    headless::HostOptions opt;
    host = std::make_unique<headless::Host>(std::move(def), opt, std::move(bank));
    host->start();
  }
  World& world() { return host->world(); }
  Probe* make(KindId k, double x, double y) { return static_cast<Probe*>(world().create(k, x, y)); }
  void frames(int n) { host->frames(n); }
};

}  // namespace bungeo::test
