#pragma once
// The world: entities in creation order, their kinds, rooms, and the frame order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "services/services.h"

namespace bungeo {

struct KindInfo {
  std::string name;
  // Empty while the kind is not built yet: creating it then makes nothing.
  std::function<std::unique_ptr<Entity>()> factory;
  bool press_safe = false;  // member of the press-safe group
  // While one of these lives every press counts as over the press-safe group: the press that
  // closes a popup never closes the menu under it, wherever it lands.
  bool covers_presses = false;
};

struct RoomEntry {
  KindId kind;
  double x = 0, y = 0;
};

struct RoomDef {
  std::string name;
  std::vector<RoomEntry> entities;
};

struct GameDef {
  std::vector<KindInfo> kinds;
  std::vector<RoomDef> rooms;  // the first one is where the game starts
  // The sprites the first room's first frame draws: a window reads their pictures while it opens.
  std::vector<std::string> first_pictures;
  // The game's own record of shared progress, one per world: the world keeps it alive and hands it
  // back (record<T>()) but never looks inside. Empty for a game without one.
  std::shared_ptr<void> record;
};

inline constexpr double kRoomWidth = 480;
inline constexpr double kRoomHeight = 850;

class World {
 public:
  World(GameDef def, Canvas& canvas, Services services, Random& random);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Enters the first room and sends game start.
  void start();
  // Runs one frame: begin step, alarms, dialog answers and keys, pointer, step, motion and
  // collisions, end step, draw; then frees destroyed entities and changes room if asked.
  void frame(const InputFrame& input);
  // Sent outside the frame loop when the window closes or the app goes to the background.
  void suspend();

  // Creation runs the create handler at once. nullptr when the kind is not built yet.
  Entity* create(KindId kind, double x, double y);
  template <class T>
  T* create(double x, double y) {
    return static_cast<T*>(create(T::kKind, x, y));
  }
  bool kind_exists(KindId kind) const;
  void destroy(Entity& e);

  int count(KindId kind) const;
  // The oldest live entity of a kind, or nullptr.
  Entity* first(KindId kind) const;
  template <class T>
  T* first() const {
    return static_cast<T*>(first(T::kKind));
  }
  // Runs f once as each live entity of the kind, oldest first; safe against creation (new ones are
  // not visited) and destruction (destroyed ones are skipped) inside f.
  // Only that kind's own list is walked, so a scan over one kind costs nothing for the others.
  template <class F>
  void each(KindId kind, F&& f) {
    if (kind < 0 || kind >= static_cast<int>(by_kind_.size())) return;
    const std::vector<Entity*>& list = by_kind_[kind];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Entity* e = list[i];
      if (!e->dead_) f(*e);
    }
  }
  template <class T, class F>
  void each(F&& f) {
    each(T::kKind, [&](Entity& e) { f(static_cast<T&>(e)); });
  }
  Entity* find(uint64_t id) const;
  // Live entity of the kind whose mask holds the point, oldest first.
  Entity* at_point(KindId kind, double px, double py) const;
  // True when the point is over a live member of the press-safe group, or a kind that covers
  // every press lives.
  bool press_safe_at(double px, double py) const;
  bool is_press_safe(KindId kind) const { return kinds_[kind].press_safe; }

  // Room changes, restarts and ending happen at the end of the frame, after draw.
  void goto_room(const std::string& name);
  void goto_next_room();
  void restart_game();
  // The same restart at once, between two frames: for the backend, when the save files were
  // replaced under the game (an import), so that no frame of the old game saves over them.
  void restart_now();
  void end_game();
  const std::string& room() const { return room_; }
  bool ended() const { return ended_; }

  long long frame_number() const { return frame_number_; }
  const InputFrame& input() const { return input_; }
  double mouse_x() const { return input_.x; }
  double mouse_y() const { return input_.y; }
  Canvas& canvas() { return canvas_; }
  Services& services() { return services_; }
  Random& random() { return random_; }
  const SpriteBank& sprites() const { return canvas_.sprites(); }
  int sprite(const std::string& name) const { return sprites().find(name); }

  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
  const KindInfo& kind_info(KindId kind) const { return kinds_[kind]; }
  int kind_total() const { return static_cast<int>(kinds_.size()); }
  KindId kind_by_name(const std::string& name) const;
  // The game's record given with the definition; T is the type the game made it with.
  template <class T>
  T& record() const {
    return *static_cast<T*>(record_.get());
  }

 private:
  template <class F>
  void run_phase(F&& f);
  void run_alarms();
  void run_keys();
  void run_pointer();
  void run_motion();
  void run_collisions();
  void run_draw();
  void reclaim();
  void apply_room_change();
  void enter_room(size_t index, bool game_start);
  void clear_room();

  std::vector<KindInfo> kinds_;
  std::vector<RoomDef> rooms_;
  std::shared_ptr<void> record_;
  Canvas& canvas_;
  Services services_;
  Random& random_;

  std::vector<std::unique_ptr<Entity>> entities_;
  std::unordered_map<uint64_t, Entity*> by_id_;
  std::vector<int> counts_;
  std::vector<std::vector<Entity*>> by_kind_;  // each kind's entities in creation order, dead ones until reclaimed
  std::vector<Entity*> draw_order_;
  uint64_t next_id_ = 1;
  long long frame_number_ = 0;
  InputFrame input_;
  std::string room_;
  size_t room_index_ = 0;
  enum class Pending { kNone, kGoto, kRestart, kEnd } pending_ = Pending::kNone;
  size_t pending_room_ = 0;
  bool ended_ = false;
  bool dirty_ = false;  // some entity died this frame
};

}  // namespace bungeo
