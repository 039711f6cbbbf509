/*
 * Drives a game world without a window and reports on it as JSON. The constructor wires recording
 * services, storage and a canvas into a World; script commands then queue input, set what the
 * services will answer, or print state. Input gathers in next_ and reaches the world only when
 * frames() runs, so a press with no frame after it has done nothing yet. Dumps are read from the
 * world and the call log, while the draw list and the fill figure are worked out from the recorded
 * draws.
 */
#include "platform/headless/host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/draw_area.h"
#include "engine/reals.h"

namespace bungeo::headless {

namespace {
// Writes every reported field as a key of a JSON object it only borrows, so the object must
// outlive the sink. A name reported twice keeps the later value.
class JsonSink final : public FieldSink {
 public:
  explicit JsonSink(nlohmann::json& j) : j_(j) {}
  void field(const char* name, double v) override { j_[name] = v; }
  void field(const char* name, const std::string& v) override { j_[name] = v; }

 private:
  nlohmann::json& j_;
};

nlohmann::json alarms_of(const Entity& e) {
  nlohmann::json a = nlohmann::json::array();
  for (double v : e.alarm.values()) a.push_back(v);
  return a;
}

const char* mode_name(BlendMode m) { return m == BlendMode::kAdd ? "add" : "normal"; }
const char* align_name(HAlign a) { return a == HAlign::kCenter ? "center" : a == HAlign::kRight ? "right" : "left"; }
nlohmann::json colour_json(Color c) { return {c.r, c.g, c.b}; }
}  // namespace

// Storage gets its folder, file operations and error log before the world is built, so that
// nothing the world does from its construction on can miss them.
Host::Host(GameDef def, HostOptions options, SpriteBank sprites) : sprites_(std::move(sprites)) {
  if (!options.assets_dir.empty()) {
    // A failed load is printed and the host carries on; neither sprites nor fonts are required to
    // build the world.
    std::string error;
    if (!sprites_.load(options.assets_dir, error)) std::cerr << "bungeo: " << error << "\n";
    if (!load_font_list(options.assets_dir, fonts_, error)) std::cerr << "bungeo: " << error << "\n";
  }
  target_.set_fonts(&fonts_);
  // The two targets are different classes, so one branch is cast to the common base to give the
  // conditional a single type.
  canvas_ =
      std::make_unique<Canvas>(sprites_, fonts_, options.drop_draws ? static_cast<RenderTarget&>(discard_) : target_);
  if (options.save_dir.empty()) {
    // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the real folder
    // name. temp_dir_ is set only on success, which is how the destructor knows that a folder is
    // its own to remove; a folder given in the options is left alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "bungeo-XXXXXX").string();
    if (::mkdtemp(pattern.data())) temp_dir_ = pattern;
    options.save_dir = temp_dir_;
  }
  storage_.set_dir(options.save_dir);
  storage_.set_file_ops(options.file_ops);
  record_storage_errors(storage_, log_);
  random_.set_fixed_seed(options.seed);
  Services s;
  s.audio = &audio_;
  s.storage = &storage_;
  s.dialogs = &dialogs_;
  s.links = &links_;
  s.network = &network_;
  s.clock = &clock_;
  s.ads = &ads_;
  s.games = &games_;
  s.quit = &quit_;
  world_ = std::make_unique<World>(std::move(def), *canvas_, s, random_);
}

// The world is destroyed first, so the save folder still exists for anything done while it is torn
// down. The error_code form of remove_all reports a failed removal through ec instead of throwing
// out of a destructor.
Host::~Host() {
  world_.reset();
  if (!temp_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
  }
}

// next_ is reset after each frame, so presses, releases and keys reach only the first one, while
// the held state and the position are filled in again every time. After press(), frames(3) shows
// pressed in one frame and held in three. The loop stops early once the game has ended.
void Host::frames(long long n) {
  for (long long i = 0; i < n && !ended(); ++i) {
    next_.held = down_;
    next_.x = px_, next_.y = py_;
    // The clock moves before the world does, so a frame already sees its own tick.
    ++clock_.frames;
    world_->frame(next_);
    next_ = InputFrame{};
  }
}

// Only sets flags for the next frame: two presses with no frame between them arrive as one, at the
// later position.
void Host::press(double x, double y) {
  px_ = x, py_ = y;
  down_ = true;
  next_.pressed = true;
}

void Host::move(double x, double y) { px_ = x, py_ = y; }

// Ignored while the pointer is up, so a release is queued only after a press. If no frame ran in
// between, the next one gets pressed and released together with held false.
void Host::release() {
  if (!down_) return;
  down_ = false;
  next_.released = true;
}

// Takes two frames: the first sees pressed and held, the second released. A game that ends in the
// first never gets the second.
void Host::tap(double x, double y) {
  press(x, y);
  frames(1);
  release();
  frames(1);
}

// Time passes only in the frames and tap commands; the other input and service commands prepare
// what a later frame will find. The closing test also ends the run when the command itself made
// the game end or ask to quit.
bool Host::run(const Command& c, std::ostream& out) {
  using T = Command::Type;
  switch (c.type) {
    case T::kFrames:
      frames(c.count);
      break;
    case T::kPress:
      press(c.x, c.y);
      break;
    case T::kMove:
      move(c.x, c.y);
      break;
    case T::kRelease:
      release();
      break;
    case T::kTap:
      tap(c.x, c.y);
      break;
    case T::kKeyBack:
      key_back();
      break;
    case T::kKeyShift:
      key_shift();
      break;
    case T::kAnswerYes:
      // Answers go to the oldest open dialog. With none open the answer is dropped without a
      // message, as the result is not looked at.
      dialogs_.answer(true, "");
      break;
    case T::kAnswerNo:
      dialogs_.answer(false, "");
      break;
    case T::kAnswerOk:
      dialogs_.answer(true, "");
      break;
    case T::kAnswerText:
      dialogs_.answer(true, c.text);
      break;
    case T::kBlocking:
      dialogs_.queue_blocking(c.text);
      break;
    case T::kNetwork:
      network_.on = c.on;
      break;
    case T::kAdReady:
      ads_.ready = c.on;
      break;
    case T::kSignedIn:
      games_.on = c.on;
      break;
    case T::kTicket:
      // Keyed by game name: a second ticket for the same game replaces one that has not been taken
      // yet.
      games_.tickets[c.text] = BoardTicket{c.key, c.seed};
      break;
    case T::kClock:
      // Offsets add up: two commands of 10 move the clock by 20.
      clock_.offset += c.x;
      break;
    case T::kDump:
      out << dump().dump() << "\n";
      break;
    case T::kEntities:
      out << entities(c.text).dump() << "\n";
      break;
    case T::kFill:
      out << nlohmann::json{{"fill", blended_pixels(target_, sprites_, fonts_)}}.dump() << "\n";
      break;
    case T::kDraws:
      out << draws().dump() << "\n";
      break;
    case T::kQuit:
      return false;
    case T::kSeed:
      random_.set_fixed_seed(c.seed);
      break;
    case T::kSave:
      storage_.open(c.file);
      storage_.write_string(c.section, c.key, c.text);
      storage_.close();
      break;
    case T::kSuspend:
      // The app goes to the background (a minimised window, a hidden tab) or closes: the game saves.
      world_->suspend();
      break;
    case T::kResume:
      // Back in front: the window's music plays on and its frame clock starts again from now,
      // neither of which the game sees; the line keeps a recording's sleeps readable.
      break;
  }
  return !ended();
}

// The whole script is checked before any of it runs, so a result of 2 means that the world was not
// touched.
int Host::run_script(std::string_view text, std::ostream& out, std::ostream& err) {
  auto parsed = parse_script(text);
  if (auto* e = std::get_if<ScriptError>(&parsed)) {
    err << "bungeo: script line " << e->line << ": " << e->message << "\n";
    return 2;
  }
  const auto& commands = std::get<std::vector<Command>>(parsed);
  // A kind name is known only to the world, so this is checked here, before anything runs, like
  // the other malformed lines: a typo would otherwise print an empty list that looks like an answer.
  for (const Command& c : commands) {
    if (c.type == Command::Type::kEntities && world_->kind_by_name(c.text) < 0) {
      err << "bungeo: script line " << c.line << ": unknown kind " << c.text << "\n";
      return 2;
    }
  }
  // The index carries over from the leading lines to the main loop, so each command runs once. For
  // seed, save, frames, the first loop runs two and stops at i = 2, the game starts, and the
  // second loop goes on with frames. A seed or save line further down runs at its place, in the
  // started game.
  size_t i = 0;
  if (!started_) {
    for (; i < commands.size(); ++i) {
      const auto t = commands[i].type;
      if (t != Command::Type::kSeed && t != Command::Type::kSave) break;
      run(commands[i], out);
    }
    start();
  }
  for (; i < commands.size(); ++i)
    if (!run(commands[i], out)) break;
  out.flush();
  return 0;
}

// The global and sys objects are present even when empty: without a callback, or without a living
// entity of the controller kind, they hold no keys.
nlohmann::json state_json(World& world, const std::function<void(World&, FieldSink&)>& global_fields,
                          const std::string& sys_kind) {
  nlohmann::json j;
  j["frame"] = world.frame_number();
  j["room"] = world.room();
  nlohmann::json g = nlohmann::json::object();
  if (global_fields) {
    JsonSink sink(g);
    global_fields(world, sink);
  }
  j["global"] = g;
  nlohmann::json sys = nlohmann::json::object();
  const KindId sk = world.kind_by_name(sys_kind);
  if (Entity* e = sk >= 0 ? world.first(sk) : nullptr) {
    JsonSink sink(sys);
    e->fields(sink);
    sys["alarm"] = alarms_of(*e);
  }
  j["sys"] = sys;
  nlohmann::json kinds = nlohmann::json::object();
  // Only kinds with at least one living entity are listed, so a missing name means a count of 0.
  for (KindId k = 0; k < world.kind_total(); ++k)
    if (world.count(k) > 0) kinds[world.kind_info(k).name] = world.count(k);
  j["kinds"] = kinds;
  return j;
}

nlohmann::json Host::dump() {
  nlohmann::json j = state_json(*world_, global_fields, sys_kind);
  j["calls"] = log_.take();
  return j;
}

// An unknown name gives an empty list here, the same as a kind with no entities; run_script
// refuses such a name beforehand.
nlohmann::json Host::entities(const std::string& kind_name) {
  nlohmann::json list = nlohmann::json::array();
  const KindId k = world_->kind_by_name(kind_name);
  if (k < 0) return list;
  world_->each(k, [&](Entity& e) {
    nlohmann::json j;
    j["x"] = e.x, j["y"] = e.y, j["frame"] = e.image_index;
    j["xscale"] = e.image_xscale, j["yscale"] = e.image_yscale, j["rotation"] = e.image_angle;
    j["alpha"] = e.image_alpha, j["blend"] = colour_json(e.image_blend), j["depth"] = e.depth;
    j["speed"] = e.speed(), j["direction"] = e.direction();
    const SpriteInfo* s = sprites_.get(e.sprite_index);
    j["sprite"] = s ? s->name : "";
    const Box b = e.bbox();
    j["bbox"] = {b.left, b.top, b.right, b.bottom};
    j["alarms"] = alarms_of(e);
    // The kind's own fields go last into the same object, so one named like a key above, such as
    // x, would replace it.
    JsonSink sink(j);
    e.fields(sink);
    list.push_back(j);
  });
  return list;
}

nlohmann::json draws_json(const RecordingTarget& target, const SpriteBank& sprites,
                          const std::vector<FontInfo>& fonts) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& c : target.calls()) {
    nlohmann::json j;
    switch (c.type) {
      case RecordingTarget::Call::Type::kSprite: {
        const auto& d = c.sprite;
        const SpriteInfo* s = sprites.get(d.sprite);
        j = {{"type", "sprite"},
             {"sprite", s ? s->name : ""},
             {"frame", d.frame},
             {"x", d.x},
             {"y", d.y},
             {"xscale", d.xscale},
             {"yscale", d.yscale},
             {"rotation", d.rotation},
             {"blend", colour_json(d.blend)},
             {"alpha", d.alpha},
             {"mode", mode_name(d.mode)}};
        // The key appears only for a draw of part of a sprite; a reader must not expect it on the
        // others.
        if (d.part) j["part"] = {d.left, d.top, d.width, d.height};
        break;
      }
      case RecordingTarget::Call::Type::kText: {
        const auto& d = c.text;
        j = {{"type", "text"},
             {"text", d.text},
             {"font", d.font < static_cast<int>(fonts.size()) ? fonts[d.font].name : std::to_string(d.font)},
             {"x", d.x},
             {"y", d.y},
             {"align", align_name(d.align)},
             {"colour", colour_json(d.colour)},
             {"alpha", d.alpha},
             {"xscale", d.xscale},
             {"yscale", d.yscale},
             {"mode", mode_name(d.mode)}};
        break;
      }
      case RecordingTarget::Call::Type::kRect: {
        const auto& d = c.rect;
        j = {{"type", "rect"},   {"x1", d.x1},           {"y1", d.y1},
             {"x2", d.x2},       {"y2", d.y2},           {"colour", colour_json(d.colour)},
             {"alpha", d.alpha}, {"outline", d.outline}, {"mode", mode_name(d.mode)}};
        break;
      }
    }
    list.push_back(j);
  }
  return list;
}

namespace {
// The part of the box [x1, x2] x [y1, y2] on the canvas.
double on_canvas(double x1, double y1, double x2, double y2) {
  // Both sides are tested because a box beyond a corner has two negative ones, whose product would
  // be positive. On a canvas 480 wide, x from 450 to 500 counts 30.
  const double w = std::min(x2, kRoomWidth) - std::max(x1, 0.0), h = std::min(y2, kRoomHeight) - std::max(y1, 0.0);
  return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

// Works in two passes: the first makes exactly one box per call, in call order, so that hidden[i]
// speaks of calls()[i]; the second adds up the areas of the draws left. A new call type needs a
// box in the first pass too, or the indices shift.
long long blended_pixels(RecordingTarget& target, const SpriteBank& sprites, const std::vector<FontInfo>& fonts) {
  // The fallback of 24 matches the one in RecordingTarget::text_width, so width and height of a
  // text assume the same size.
  auto font_size = [&](int font) {
    return font >= 0 && font < static_cast<int>(fonts.size()) ? fonts[static_cast<size_t>(font)].size : 24;
  };
  // The window leaves out what a later opaque draw hides: so does the count.
  std::vector<DrawBox> boxes;
  for (const auto& c : target.calls()) {
    switch (c.type) {
      case RecordingTarget::Call::Type::kSprite:
        boxes.push_back(sprite_box(c.sprite, sprites.get(c.sprite.sprite)));
        break;
      case RecordingTarget::Call::Type::kText:
        boxes.push_back(text_box(c.text, target.text_width(c.text.font, c.text.text), font_size(c.text.font)));
        break;
      case RecordingTarget::Call::Type::kRect:
        boxes.push_back(rect_box(c.rect));
        break;
    }
  }
  const std::vector<bool> hidden = hidden_draws(boxes);
  double total = 0;
  for (size_t i = 0; i < target.calls().size(); ++i) {
    if (hidden[i]) continue;
    const auto& c = target.calls()[i];
    switch (c.type) {
      case RecordingTarget::Call::Type::kSprite: {
        // The frame's trim rectangle or its pieces, as the window draws them.
        const auto& d = c.sprite;
        const SpriteInfo* s = sprites.get(d.sprite);
        SpritePiece piece;
        if (!s || d.alpha <= 0 || !sprite_piece(d, *s, piece)) break;
        if (draws_pieces(d, *s)) {
          // Each piece is clipped to the canvas and counted by itself, so the gaps between pieces
          // add nothing.
          for (const FrameRect& r : *s->pieces_of(d.frame)) {
            if (!sprite_piece(d, *s, r, piece)) continue;
            const Area a = piece_area(d, piece);
            total += on_canvas(a.left, a.top, a.right, a.bottom);
          }
          break;
        }
        // Turning keeps the area, so the scaled size is counted directly, without clipping; abs
        // covers mirrored draws. A piece of 100 x 50 at scales 2 and -1 counts 200 x 50 = 10000.
        if (d.rotation != 0) {
          // turned: the whole quad
          total += (piece.rect.right - piece.rect.left) * std::abs(d.xscale) * (piece.rect.bottom - piece.rect.top) *
                   std::abs(d.yscale);
          break;
        }
        const Area a = piece_area(d, piece);
        total += on_canvas(a.left, a.top, a.right, a.bottom);
        break;
      }
      case RecordingTarget::Call::Type::kText: {
        const auto& d = c.text;
        if (d.alpha <= 0 || d.text.empty()) break;
        const double size = font_size(d.font);
        // text_width gives the widest line, and every line counts as that wide. At size 24, two
        // lines of two and three Latin letters make 39.6 x 48 = 1900.8.
        const double lines = 1 + static_cast<double>(std::count(d.text.begin(), d.text.end(), '\n'));
        total += target.text_width(d.font, d.text) * std::abs(d.xscale) * size * lines * std::abs(d.yscale);
        break;
      }
      case RecordingTarget::Call::Type::kRect: {
        const auto& d = c.rect;
        if (d.alpha <= 0) break;
        // The corners may come in either order, while on_canvas needs the smaller one first.
        const double x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2), y1 = std::min(d.y1, d.y2),
                     y2 = std::max(d.y1, d.y2);
        // An outline counts its perimeter at one unit thick: 10 x 20 gives 60, where the filled
        // box gives up to 200.
        total += d.outline ? 2 * ((x2 - x1) + (y2 - y1)) : on_canvas(x1, y1, x2, y2);
        break;
      }
    }
  }
  // Rounded once at the end, so that the fractions of many small draws are not lost one by one.
  return std::llround(total);
}

nlohmann::json Host::draws() const { return draws_json(target_, sprites_, fonts_); }

}  // namespace bungeo::headless
