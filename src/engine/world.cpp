/*
 * Runs a game as a sequence of frames over the entities of one current room. A frame passes the
 * living entities through fixed phases, from input and alarms to motion, collisions and drawing.
 * Handlers may create and destroy entities at any point, so a destroyed one is only marked dead,
 * skipped from then on, and freed by reclaim after drawing. Room changes are likewise only noted
 * in pending_ and carried out as the last act of the frame, when no phase is walking the entity
 * list.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bungeo {

// counts_ and by_kind_ take their size from kinds_, since def.kinds has been moved from by then;
// kinds_ must stay declared before both.
World::World(GameDef def, Canvas& canvas, Services services, Random& random)
    : kinds_(std::move(def.kinds)),
      rooms_(std::move(def.rooms)),
      record_(std::move(def.record)),
      canvas_(canvas),
      services_(services),
      random_(random),
      counts_(kinds_.size(), 0),
      by_kind_(kinds_.size()) {}

World::~World() = default;

void World::start() { enter_room(0, true); }

// The frame order, in this one place.
void World::frame(const InputFrame& input) {
  if (ended_) return;
  input_ = input;
  ++frame_number_;
  run_phase([](Entity& e) {
    e.xprevious = e.x;
    e.yprevious = e.y;
  });
  run_phase([](Entity& e) { e.on_begin_step(); });
  run_alarms();
  run_keys();
  run_pointer();
  run_phase([](Entity& e) { e.on_step(); });
  run_motion();
  run_collisions();
  run_phase([](Entity& e) { e.on_end_step(); });
  run_draw();
  reclaim();
  apply_room_change();
}

void World::suspend() {
  run_phase([](Entity& e) { e.on_suspend(); });
}

// Runs f for the entities alive when the phase began; one created during the phase joins from the
// next phase on, one destroyed is skipped.
template <class F>
void World::run_phase(F&& f) {
  // The length is fixed up front and the list walked by index, because a handler that creates an
  // entity may make entities_ reallocate. The entity itself does not move, as the list holds only
  // pointers to it.
  const size_t n = entities_.size();
  for (size_t i = 0; i < n; ++i) {
    Entity* e = entities_[i].get();
    if (!e->dead_) f(*e);
  }
}

void World::run_alarms() {
  // A pass of its own: a handler in the next pass may arm an alarm of an entity not yet reached,
  // and that mark must survive until its turn. An alarm armed earlier in the frame loses its mark
  // here and counts down at once.
  run_phase([](Entity& e) { e.alarm.written_ = 0; });
  run_phase([](Entity& e) {
    auto& value = e.alarm.value_;
    for (int n = 0; n < kAlarmCount && !e.dead_; ++n) {
      // An alarm armed by a handler of this phase waits for the next frame, so that N means N frames.
      if (e.alarm.written_ & (1u << n) || value[n] <= 0) continue;
      // Set to 2 in on_step of frame 10, an alarm goes to 1 in frame 11 and fires in frame 12.
      value[n] -= 1;
      if (value[n] > 0) continue;
      value[n] = -1;  // the handler may arm it again
      e.on_alarm(n);
    }
  });
}

void World::run_keys() {
  if (services_.dialogs)
    for (const DialogAnswer& a : services_.dialogs->take_answers()) run_phase([&](Entity& e) { e.on_dialog(a); });
  if (input_.back) run_phase([](Entity& e) { e.on_back_key(); });
  if (input_.shift) run_phase([](Entity& e) { e.on_shift_key(); });
}

// For each pointer event, each entity first gets the event on its sprite, then the one anywhere.
void World::run_pointer() {
  const double px = input_.x, py = input_.y;
  if (input_.pressed)
    run_phase([&](Entity& e) {
      if (e.contains_point(px, py)) e.on_press();
      if (!e.dead_) e.on_press_anywhere();
    });
  if (input_.held)
    run_phase([&](Entity& e) {
      if (e.contains_point(px, py)) e.on_held();
      if (!e.dead_) e.on_held_anywhere();
    });
  if (input_.released)
    run_phase([&](Entity& e) {
      if (e.contains_point(px, py)) e.on_release();
      if (!e.dead_) e.on_release_anywhere();
    });
}

// Gravity into velocity, velocity into position, then the animation; animation end and left the
// room follow from the new frame and position.
void World::run_motion() {
  run_phase([](Entity& e) {
    if (e.gravity != 0) e.motion_add(e.gravity_direction, e.gravity);
    e.x += e.hspeed_;
    e.y += e.vspeed_;
  });
  run_phase([](Entity& e) {
    const int frames = e.frame_count();
    if (frames <= 0 || e.image_speed == 0) return;
    e.image_index += e.image_speed;
    bool ended = false;
    // With 4 frames and a speed of 0.5, 3.5 becomes 4.0 and wraps to 0; backwards, 0.25 becomes
    // -0.25 and wraps to 3.75. The handler runs after the wrap, so it sees the new index.
    if (e.image_index >= frames) {
      e.image_index -= frames;
      ended = true;
    } else if (e.image_index < 0) {
      e.image_index += frames;
      ended = true;
    }
    if (ended) e.on_animation_end();
  });
  run_phase([](Entity& e) {
    const Box b = e.bbox();
    // A box that just touches the edge still counts as inside. The event comes again every frame
    // the entity stays outside.
    if (b.right < 0 || b.left > kRoomWidth || b.bottom < 0 || b.top > kRoomHeight) e.on_outside_room();
  });
}

void World::run_collisions() {
  run_phase([this](Entity& e) {
    for (KindId k : e.collisions_) {
      each(k, [&](Entity& other) {
        // Only e is told here; the other gets its own event if its own collisions_ lists e's kind.
        // The handler may destroy e while the walk goes on, hence the check for each pair.
        if (&other != &e && !e.dead_ && e.overlaps(other)) e.on_collision(other);
      });
      if (e.dead_) return;
    }
  });
}

// Higher depths first so that lower depths land on top; equal depths in creation order.
void World::run_draw() {
  draw_order_.clear();
  for (auto& e : entities_)
    if (!e->dead_) draw_order_.push_back(e.get());
  std::stable_sort(draw_order_.begin(), draw_order_.end(),
                   [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  canvas_.target().begin_frame();
  for (Entity* e : draw_order_)
    if (!e->dead_) e->on_draw(canvas_);
  canvas_.target().end_frame();
}

void World::reclaim() {
  if (!dirty_) return;
  dirty_ = false;
  // The lists by kind go first: they hold plain pointers, and reading dead_ through them is valid
  // only until entities_ frees the objects.
  for (auto& list : by_kind_) std::erase_if(list, [](const Entity* e) { return e->dead_; });
  std::erase_if(entities_, [this](const std::unique_ptr<Entity>& e) {
    if (!e->dead_) return false;
    by_id_.erase(e->id_);
    return true;
  });
}

Entity* World::create(KindId kind, double x, double y) {
  if (kind < 0 || kind >= static_cast<int>(kinds_.size()) || !kinds_[kind].factory) return nullptr;
  std::unique_ptr<Entity> owned = kinds_[kind].factory();
  Entity* e = owned.get();
  e->kind_ = kind;
  e->id_ = next_id_++;
  e->world_ = this;
  e->x = e->xstart = e->xprevious = x;
  e->y = e->ystart = e->yprevious = y;
  entities_.push_back(std::move(owned));
  by_kind_[kind].push_back(e);
  by_id_[e->id_] = e;
  ++counts_[kind];
  // Runs last, when the entity can already be found, counted and destroyed. If the handler
  // destroys it, the pointer returned is to a dead entity, valid until reclaim.
  e->on_create();
  return e;
}

bool World::kind_exists(KindId kind) const {
  return kind >= 0 && kind < static_cast<int>(kinds_.size()) && static_cast<bool>(kinds_[kind].factory);
}

void World::destroy(Entity& e) {
  if (e.dead_) return;
  // Marked before the handler runs, so that destroying it again from there does nothing and the
  // count drops only once.
  e.dead_ = true;
  --counts_[e.kind_];
  dirty_ = true;
  e.on_destroy();
}

int World::count(KindId kind) const { return kind >= 0 && kind < static_cast<int>(counts_.size()) ? counts_[kind] : 0; }

Entity* World::first(KindId kind) const {
  // Also rejects a kind out of range before it is used as an index.
  if (count(kind) == 0) return nullptr;
  for (Entity* e : by_kind_[kind])
    if (!e->dead_) return e;
  return nullptr;
}

Entity* World::find(uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() || it->second->dead_ ? nullptr : it->second;
}

Entity* World::at_point(KindId kind, double px, double py) const {
  if (kind < 0 || kind >= static_cast<int>(by_kind_.size())) return nullptr;
  for (Entity* e : by_kind_[kind])
    if (!e->dead_ && e->contains_point(px, py)) return e;
  return nullptr;
}

bool World::press_safe_at(double px, double py) const {
  for (const auto& e : entities_) {
    if (e->dead_) continue;
    const KindInfo& k = kinds_[e->kind_];
    // A living entity whose kind has covers_presses answers for every point, wherever it stands.
    if (k.covers_presses || (k.press_safe && e->contains_point(px, py))) return true;
  }
  return false;
}

KindId World::kind_by_name(const std::string& name) const {
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].name == name) return static_cast<KindId>(i);
  return -1;
}

void World::goto_room(const std::string& name) {
  for (size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) {
      // An unknown name leaves any earlier request standing; otherwise the last request of a frame
      // wins.
      pending_ = Pending::kGoto;
      pending_room_ = i;
    }
}

void World::goto_next_room() {
  if (room_index_ + 1 >= rooms_.size()) return;
  pending_ = Pending::kGoto;
  pending_room_ = room_index_ + 1;
}

void World::restart_game() { pending_ = Pending::kRestart; }
void World::end_game() { pending_ = Pending::kEnd; }
void World::restart_now() {
  if (ended_) return;
  pending_ = Pending::kNone;
  enter_room(0, true);
}

void World::apply_room_change() {
  const Pending p = pending_;
  // Cleared before the room is entered, so that a request made by an on_create there is kept for
  // the end of the next frame.
  pending_ = Pending::kNone;
  switch (p) {
    case Pending::kNone:
      return;
    case Pending::kEnd:
      ended_ = true;
      return;
    case Pending::kGoto:
      enter_room(pending_room_, false);
      return;
    case Pending::kRestart:
      enter_room(0, true);
      return;
  }
}

// Leaving a room removes its entities without their destroy handlers: nothing closes, it is gone.
void World::clear_room() {
  for (auto& e : entities_) e->dead_ = true;
  entities_.clear();
  for (auto& list : by_kind_) list.clear();
  by_id_.clear();
  // Reset by hand, as destroy, which otherwise lowers the counts, is not called here. next_id_
  // runs on, so an id kept from the old room finds nothing.
  std::fill(counts_.begin(), counts_.end(), 0);
}

void World::enter_room(size_t index, bool game_start) {
  clear_room();
  if (index >= rooms_.size()) return;
  room_index_ = index;
  room_ = rooms_[index].name;
  for (const RoomEntry& r : rooms_[index].entities) create(r.kind, r.x, r.y);
  // Waits until the whole room is created, so each handler can find entities listed after its own.
  if (game_start) run_phase([](Entity& e) { e.on_game_start(); });
}

}  // namespace bungeo
