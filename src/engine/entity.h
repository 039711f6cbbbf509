#pragma once
// The entity base: identity, kind, the built-in attributes every entity has, and one empty
// virtual handler per event. Nothing kind-specific lives here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "services/services.h"

namespace bungeo {

class World;
using KindId = int;
inline constexpr int kAlarmCount = 12;

// Receives an entity's own fields by name, for dumps and tests.
class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void field(const char* name, double value) = 0;
  virtual void field(const char* name, const std::string& value) = 0;
};

// The alarms of one entity. Each write through [] marks the alarm as armed now, so that the world
// can leave an alarm armed during the alarm phase for the next frame.
class Alarms {
 public:
  class Ref {
   public:
    Ref(Alarms& a, int n) : a_(a), n_(n) {}
    operator double() const { return a_.value_[n_]; }  // NOLINT(google-explicit-constructor)
    Ref& operator=(double v) {
      a_.value_[n_] = v;
      a_.written_ |= 1u << n_;
      return *this;
    }
    Ref& operator=(const Ref& other) { return *this = static_cast<double>(other); }
    Ref(const Ref&) = default;

   private:
    Alarms& a_;
    int n_;
  };

  Alarms() { value_.fill(-1); }
  Ref operator[](int n) { return {*this, n}; }
  double operator[](int n) const { return value_[n]; }
  const std::array<double, kAlarmCount>& values() const { return value_; }

 private:
  friend class World;
  std::array<double, kAlarmCount> value_{};
  uint32_t written_ = 0;  // alarms written since the alarm phase began
};

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class Entity {
 public:
  Entity() = default;
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Built-in attributes. The previous position is where the entity stood when the frame began
  // (for one created during the frame, where it was created).
  double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  int sprite_index = -1;
  double image_index = 0;
  double image_speed = 1;  // frames per frame; 0 keeps the frame still
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;  // degrees, counter-clockwise
  Color image_blend = kWhite;
  double image_alpha = 1;
  double depth = 0;  // lower depth draws on top
  double gravity = 0, gravity_direction = 270;
  // alarm[n] counts down by 1 a frame and fires as it goes from 1 to 0; 0 or less never fires.
  Alarms alarm;

  // Motion: speed along direction (degrees, 0 right, 90 up) and its horizontal/vertical parts,
  // kept in step with each other. A negative speed moves backwards along the direction.
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  void set_speed(double s);
  void set_direction(double d);
  void set_hspeed(double h);
  void set_vspeed(double v);
  void motion_add(double dir, double amount);

  KindId kind() const { return kind_; }
  uint64_t id() const { return id_; }
  bool alive() const { return !dead_; }
  World& world() const { return *world_; }
  // Runs the destroy handler at once; the entity then gets no further events.
  void destroy();
  // This entity receives a collision event for every frame it overlaps a live entity of `kind`.
  void collide_with(KindId kind) { collisions_.push_back(kind); }
  const std::vector<KindId>& collisions() const { return collisions_; }
  void set_sprite(const std::string& name);
  int frame_count() const;

  // Collision geometry, in canvas units: the mask transformed by position, scales and rotation.
  bool has_mask() const;
  Box bbox() const;
  bool contains_point(double px, double py) const;
  bool overlaps(const Entity& other) const;
  // The cosine and sine of image_angle, worked out again only when the angle has changed (the
  // collision phase asks for them at every pair).
  void turn(double& c, double& s) const;
  // Draws the sprite with the entity's own frame, scales, rotation, blend colour and alpha.
  void draw_self(Canvas& canvas) const;

  // Handlers. Each is called by the world in the frame order; the defaults do nothing, except
  // draw, which draws the entity's own sprite. A handler may create and destroy entities, its own
  // included; once destroyed, an entity receives no further handler in that frame or later.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_begin_step() {}
  virtual void on_alarm(int /*n*/) {}
  virtual void on_dialog(const DialogAnswer& /*answer*/) {}
  virtual void on_back_key() {}
  virtual void on_shift_key() {}
  virtual void on_press() {}  // pressed while the pointer is over the sprite's mask
  virtual void on_held() {}
  virtual void on_release() {}
  virtual void on_press_anywhere() {}
  virtual void on_held_anywhere() {}
  virtual void on_release_anywhere() {}
  virtual void on_step() {}
  virtual void on_collision(Entity& /*other*/) {}
  virtual void on_end_step() {}
  virtual void on_animation_end() {}
  virtual void on_outside_room() {}
  virtual void on_game_start() {}
  // The window is closing or the app is going to the background: last chance to save.
  virtual void on_suspend() {}
  virtual void on_draw(Canvas& canvas) { draw_self(canvas); }
  // Lists the kind's own fields for dumps; kinds without fields of their own add nothing.
  virtual void fields(FieldSink& /*sink*/) const {}

 private:
  friend class World;
  void update_speed_from_parts();
  void update_parts_from_speed();

  double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
  KindId kind_ = -1;
  uint64_t id_ = 0;
  bool dead_ = false;
  World* world_ = nullptr;
  std::vector<KindId> collisions_;
  mutable double turn_angle_ = 0, turn_c_ = 1, turn_s_ = 0;
};

}  // namespace bungeo
