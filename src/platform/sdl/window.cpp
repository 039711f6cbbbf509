#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>

#include "engine/discard_target.h"
#include "engine/storage.h"
#include "platform/sdl/ads.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/board_client.h"
#include "platform/sdl/calm_flashes.h"
#include "platform/sdl/canvas_scale.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/event_script.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/game_services.h"
#include "platform/sdl/graphics.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/lifecycle.h"
#include "platform/sdl/links.h"
#include "platform/sdl/network.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/pointer_queue.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/save_folder.h"
#include "platform/sdl/save_import.h"
#include "platform/sdl/save_notice.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace bungeo::sdl {

namespace {

constexpr const char* kTitle = "붕어빵 포장마차";
// The back button, in canvas units: the snow strip of the bottom-left corner.
constexpr double kBackButtonX = 46, kBackButtonY = 822, kBackButtonW = 76, kBackButtonH = 44;

// What the Android back key sends; the back button presses and lets go of it.
SDL_KeyboardEvent back_key_event() {
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.state = SDL_PRESSED;
  e.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.keysym.sym = SDLK_AC_BACK;
  return e;
}
// A frame may start this much early, so that a loop paced by the display's refresh does not miss
// a frame by a hair and wait a whole refresh for it. The page runs its frames in the browser's
// animation frames (web_page.h): the one nearest to each is due then.
#ifdef __EMSCRIPTEN__
constexpr double kEarlySeconds = 0.008;
#else
constexpr double kEarlySeconds = 0.001;
#endif

class SystemClock final : public Clock {
 public:
  double now() override {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(t).count();
  }
};

class LoopQuit final : public Quit {
 public:
  void quit() override { asked = true; }
  bool asked = false;
};

// Draws into the window and hands each call to a second target too (tests compare them).
class TeeTarget final : public RenderTarget {
 public:
  TeeTarget(RenderTarget& main, RenderTarget& tap) : main_(main), tap_(tap) {}
  void begin_frame() override { main_.begin_frame(), tap_.begin_frame(); }
  void end_frame() override { main_.end_frame(), tap_.end_frame(); }
  void sprite(const SpriteDraw& d) override { main_.sprite(d), tap_.sprite(d); }
  void text(const TextDraw& d) override { main_.text(d), tap_.text(d); }
  void rect(const RectDraw& d) override { main_.rect(d), tap_.rect(d); }
  double text_width(int font, const std::string& text) override { return main_.text_width(font, text); }
  int display_width() const override { return main_.display_width(); }
  int display_height() const override { return main_.display_height(); }

 private:
  RenderTarget& main_;
  RenderTarget& tap_;
};

// Sign-in's nickname dialog and its message are the backend's own dialogs, drawn like the game's.
class BackendNicknameDialogs final : public NicknameDialogs {
 public:
  explicit BackendNicknameDialogs(SdlDialogs& dialogs) : dialogs_(dialogs) {}
  void ask(const std::string& prompt, const std::string& initial,
           std::function<void(std::optional<std::string>)> then) override {
    dialogs_.ask_text(prompt, initial, std::move(then));
  }
  void tell(const std::string& text, std::function<void()> then) override { dialogs_.tell(text, std::move(then)); }

 private:
  SdlDialogs& dialogs_;
};

// What a recording window adds: the script being written, the services that tell it what they
// answered, and the frame clock that the replay runs on.
struct Recording {
  std::ofstream file;
  std::unique_ptr<ScriptRecorder> script;
  FrameClock clock;
  std::unique_ptr<RecordedNetwork> network;
  std::unique_ptr<RecordedAds> ads;
  std::unique_ptr<RecordedGames> games;
  std::unique_ptr<RecordedDialogs> dialogs;
  double started = 0;
};

class App {
 public:
  explicit App(WindowOptions options) : options_(std::move(options)) {}
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int run(GameDef def);

 private:
  bool start_up(GameDef def, std::string& error);
  bool start_recording(const std::string& save_dir, Services& s, std::string& error);
  void record_before_frame();
  void report_first_present();
  void want_new_pictures();
  void report_textures();
  std::pair<int, int> canvas_to_window(double x, double y) const;
  bool open_window(std::string& error);
  void loop();
  void run_frame(bool present);
  void watch_presents(int due);
  bool modal_step();
  void handle(const SDL_Event& e);
  void key(const SDL_KeyboardEvent& e);
  void pointer(UiPointer::Type type, float px, float py);
  bool back_pointer(UiPointer::Type type, float px, float py);
  void draw_back_button();
  Overlay* top_modal();
  void update_layout();
  void compose(SDL_Texture* into);
  bool save_screenshot();
  void request_close();
  void suspend_world();
  void toggle_fullscreen();
  float mouse_px(int x) const { return static_cast<float>(points_to_pixels(x, window_w_, layout_.out_w)); }
  float mouse_py(int y) const { return static_cast<float>(points_to_pixels(y, window_h_, layout_.out_h)); }
  static double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  WindowOptions options_;
  bool sdl_ = false, img_ = false, ttf_ = false;
  Handle<SDL_Window> window_;
  Handle<SDL_Renderer> renderer_;
  SpriteBank sprites_;
  std::vector<FontInfo> fonts_;
  std::unique_ptr<Graphics> gfx_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TeeTarget> tee_;
  std::unique_ptr<CalmFlashes> calm_;  // with less motion asked for
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<DiscardTarget> discard_;  // for the frames run between two presents

  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<Storage> storage_;
  FolderLock save_lock_;  // held for the whole run: one game per save folder
  std::string save_dir_;
  DroppedSave dropped_save_;
  SaveNotice save_notice_;
  std::unique_ptr<SdlDialogs> dialogs_;
  SdlLinks links_;
  SdlNetwork network_;
  SystemClock clock_;
  std::unique_ptr<SdlAds> ads_;
  std::unique_ptr<SdlGames> games_;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<BackendNicknameDialogs> nickname_dialogs_;
  std::unique_ptr<BoardClient> board_;  // with a board's address: the online boards over the local ones
#endif
  LoopQuit quit_;
  Random random_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Lifecycle> lifecycle_;  // minimised, hidden or in the background: asleep
  std::unique_ptr<Recording> recording_;
  bool first_presented_ = false;
  EventScript events_;

  Letterbox layout_;
  int window_w_ = 1, window_h_ = 1;  // in window coordinates (points)
  PointerQueue input_;
  // Whoever got the press gets its moves and its release, even if a dialog opens in between.
  enum class Owner { kNone, kGame, kOverlay, kBackButton } owner_ = Owner::kNone;
  // Where the platform has no back key (a phone's home-screen page, iOS): the backend's own back
  // button in the canvas's bottom-left corner. Its presses are the back key and never the game's.
  Box2 back_box_;
  bool back_held_ = false;
  int back_sprite_ = -1;
  Overlay* owner_overlay_ = nullptr;
  SDL_FingerID finger_ = 0;
  bool finger_down_ = false;

  bool pictures_ready_ = false;  // no picture asked for is waiting to become a texture
  uint64_t wanted_up_to_ = 0;    // entities up to this id had their pictures asked for
  double next_texture_report_ = 0;
  bool low_canvas_ = false;  // the canvas is drawn at most at 480 x 850 (canvas_scale.h)
  bool cpu_canvas_ = false;  // ... for good: the renderer draws on the CPU
  CanvasScalePolicy canvas_scale_ = CanvasScalePolicy::kAuto;
  LatePresents late_;
  bool stop_ = false;
  bool in_frame_ = false;  // inside world.frame (a blocking dialog runs the window from there)
  bool close_after_frame_ = false;
  bool suspended_ = false;            // suspend was sent and no frame ran since
  bool suspend_after_frame_ = false;  // the app went to sleep inside a blocking dialog
  int exit_code_ = 0;
  double next_frame_ = 0;
  double last_modal_present_ = 0;
};

App::~App() {
  // The world first (its entities may hold nothing of ours, but services outlive it), then the
  // services, then what draws, then SDL itself.
  world_.reset();
  recording_.reset();  // the script's last frames are written before its services go
#ifndef __EMSCRIPTEN__
  board_.reset();
#endif
  games_.reset();
  ads_.reset();
  dialogs_.reset();
  storage_.reset();
  audio_.reset();
  canvas_.reset();
  painter_.reset();
  gfx_.reset();
  renderer_.reset();
  window_.reset();
  if (ttf_) TTF_Quit();
  if (img_) IMG_Quit();
  if (sdl_) SDL_Quit();
}

int App::run(GameDef def) {
  std::string error;
  if (!start_up(std::move(def), error)) {
    std::fprintf(stderr, "bungeo: %s\n", error.c_str());
    return 1;
  }
  loop();
  storage_->flush();  // the quit's save and the leave save are on disk before the game ends
  return exit_code_;
}

bool App::start_up(GameDef def, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // real pixels on a HiDPI Windows desktop
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");                // a mouse click is not also a finger
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = "cannot start SDL's video: " + sdl_error();
    return false;
  }
  sdl_ = true;
  // Without a display SDL falls back to drawing into memory: a game nobody can see, unless that
  // is what SDL_VIDEODRIVER asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display to open a window on (xvfb-run -a bungeo starts the game on a virtual one)";
    return false;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = "cannot read PNG pictures: " + sdl_error();
    return false;
  }
  img_ = true;
  if (TTF_Init() != 0) {
    error = "cannot start the font renderer: " + sdl_error();
    return false;
  }
  ttf_ = true;
  set_asset_reader(read_file);  // manifests and masks through SDL_RWops, as on a phone
  if (!load_font_list(options_.assets_dir, fonts_, error)) return false;
  if (!sprites_.load(options_.assets_dir, error)) return false;

  std::string save_dir = options_.save_dir;
  if (save_dir.empty() && (save_dir = default_save_dir(error)).empty()) return false;

  if (!save_lock_.acquire(save_dir, error)) {
    if (save_lock_.busy)
      show_folder_busy(error, options_.assets_dir + "/" + fonts_.front().file, options_.screenshot_path);
    return false;
  }
  remove_stale_temps(save_dir);
  save_dir_ = save_dir;

  if (!open_window(error)) return false;
  gfx_ = std::make_unique<Graphics>(renderer_.get(), sprites_, options_.assets_dir);
  if (!gfx_->load(fonts_, options_.assets_dir, error, /*in_background=*/true)) return false;
  const int ui_font = gfx_->texts.add_font(options_.assets_dir + "/" + fonts_.front().file, error);
  if (ui_font < 0) return false;
  painter_ = std::make_unique<Painter>(renderer_.get(), gfx_->texts, ui_font);
  RenderTarget* target = &gfx_->target;
  if (options_.draw_tap) target = (tee_ = std::make_unique<TeeTarget>(gfx_->target, *options_.draw_tap)).get();
  if (options_.reduced_motion || desktop_wants_less_motion())
    target = (calm_ = std::make_unique<CalmFlashes>(*target, sprites_)).get();
  canvas_ = std::make_unique<Canvas>(sprites_, fonts_, *target);
  back_sprite_ = sprites_.find("spr_back_button");
  discard_ = std::make_unique<DiscardTarget>(gfx_->target);

  audio_ = std::make_unique<SdlAudio>();
  audio_->open(options_.assets_dir);
  lifecycle_ = std::make_unique<Lifecycle>([this] { suspend_world(); }, audio_.get());
  storage_ = std::make_unique<Storage>(save_dir);
  storage_->on_error = [this](const std::string&, const std::string&) { save_notice_.failed(seconds()); };
#ifndef __EMSCRIPTEN__
  // A save of a large file (a damaged or tampered one the game keeps whole) would cost frames.
  storage_->write_in_background();
#endif
  dialogs_ = std::make_unique<SdlDialogs>();
  dialogs_->modal_step = [this] { return modal_step(); };
  ads_ = std::make_unique<SdlAds>(network_, options_.placeholder_ads);
  games_ = std::make_unique<SdlGames>(save_dir);
  // Desktop SDL starts with text input on; it is on only while a text field is shown.
  SDL_StopTextInput();

  random_.set_fixed_seed(options_.seed);
  Services s;
  s.audio = audio_.get();
  s.storage = storage_.get();
  s.dialogs = dialogs_.get();
  s.links = &links_;
  s.network = &network_;
  s.clock = &clock_;
  s.ads = ads_.get();
  s.games = games_.get();
#ifndef __EMSCRIPTEN__
  if (!options_.board_url.empty()) {
    // --board-name names the account without asking; otherwise sign-in asks, suggesting a name.
    const std::string suggestion = "붕어빵" + std::to_string(std::random_device{}() % 10000);
    nickname_dialogs_ = std::make_unique<BackendNicknameDialogs>(*dialogs_);
    board_ = std::make_unique<BoardClient>(
        *games_, BoardOptions{options_.board_url, save_dir, options_.board_name, suggestion}, nickname_dialogs_.get());
    s.games = board_.get();
  }
#endif
  s.quit = &quit_;
  if (!options_.record_path.empty() && !start_recording(save_dir, s, error)) return false;
  if (!options_.events_path.empty() && !events_.load(options_.events_path, error)) return false;
  world_ = std::make_unique<World>(std::move(def), *canvas_, s, random_);
  update_layout();
  world_->start();
  return true;
}

// The script starts with the seed (the one given, or one drawn from the clock and then kept) and
// the save files as they are now; from then on the game reads its clock, network, ad readiness,
// sign-in and dialog answers through the recording services.
bool App::start_recording(const std::string& save_dir, Services& s, std::string& error) {
  auto r = std::make_unique<Recording>();
  r->file.open(options_.record_path, std::ios::binary | std::ios::trunc);
  if (!r->file) {
    error = "cannot write the recording " + options_.record_path;
    return false;
  }
  r->script = std::make_unique<ScriptRecorder>(r->file);
  const uint64_t seed =
      options_.seed ? *options_.seed : static_cast<uint64_t>(std::llround(clock_.now() * 1000)) % 1000000007;
  random_.set_fixed_seed(seed);
  r->script->seed(seed);
  for (const char* file : {"bread.ini", "bread_backup.ini", "leaderboards.ini"}) {
    // Through the game's own reader: a FIFO or a device in the folder must not hold the start.
    std::string text;
    if (read_save_file(save_dir + "/" + file, text) != 0) continue;
    IniDocument::parse(text).visit([&](const std::string& section, const std::string& key, const std::string& value) {
      r->script->save(file, section, key, value);
    });
  }
  r->network = std::make_unique<RecordedNetwork>(*r->script, *s.network);
  r->ads = std::make_unique<RecordedAds>(*r->script, *s.ads);
  r->games = std::make_unique<RecordedGames>(*r->script, *s.games);
  r->dialogs = std::make_unique<RecordedDialogs>(*r->script, *s.dialogs);
  s.network = r->network.get();
  s.ads = r->ads.get();
  s.games = r->games.get();
  s.dialogs = r->dialogs.get();
  s.clock = &r->clock;
  r->started = seconds();
  recording_ = std::move(r);
  return true;
}

// The replay's clock advances 1/60 s a frame; when the window falls behind real time by a second
// or more (a dialog held the game, the machine was busy), the clock jumps by the whole seconds and
// the script says so.
void App::record_before_frame() {
  Recording& r = *recording_;
  ++r.clock.frames;
  const double behind = seconds() - r.started - (static_cast<double>(r.clock.frames) / 60.0 + r.clock.offset);
  if (behind >= 1) {
    const double jump = std::floor(behind);
    r.clock.offset += jump;
    r.script->clock(jump);
  }
  r.network->begin_frame();
  r.ads->begin_frame();
  r.games->begin_frame();
}

std::pair<int, int> App::canvas_to_window(double x, double y) const {
  const double px = layout_.left + x * layout_.canvas_w / kCanvasUnitsWide;
  const double py = layout_.top + y * layout_.canvas_h / kCanvasUnitsHigh;
  const double sx = layout_.out_w > 0 ? static_cast<double>(window_w_) / layout_.out_w : 1;
  const double sy = layout_.out_h > 0 ? static_cast<double>(window_h_) / layout_.out_h : 1;
  return {static_cast<int>(std::lround(px * sx)), static_cast<int>(std::lround(py * sy))};
}

// The canvas fits 90% of the display's usable height (or width, on a landscape-narrow screen).
bool App::open_window(std::string& error) {
  SDL_Rect usable{0, 0, 1080, 1920};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = static_cast<int>(usable.h * 0.9);
  int w = static_cast<int>(std::lround(h * kCanvasUnitsWide / kCanvasUnitsHigh));
  if (w > usable.w * 0.9) {
    w = static_cast<int>(usable.w * 0.9);
    h = static_cast<int>(std::lround(w * kCanvasUnitsHigh / kCanvasUnitsWide));
  }
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 120),
                                 std::max(h, 212), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    error = "cannot open a window: " + sdl_error();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 120, 212);
  // The stall's icon in the taskbar and the window list; a game without it still plays.
  if (Handle<SDL_Surface> icon(IMG_Load((options_.assets_dir + "/icon.png").c_str())); icon)
    SDL_SetWindowIcon(window_.get(), icon.get());
  renderer_.reset(SDL_CreateRenderer(
      window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) {
    // Slow, but the game stays playable on a machine without accelerated drawing.
    std::fprintf(stderr, "bungeo: no accelerated renderer (%s), drawing in software\n", SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!renderer_) {
    error = "cannot draw in the window: " + sdl_error();
    return false;
  }
  const CanvasScalePolicy policy = canvas_scale_ = canvas_scale_policy_from_environment();
  std::string drawer;
  cpu_canvas_ = policy == CanvasScalePolicy::kAuto && renders_on_cpu(renderer_.get(), drawer);
  low_canvas_ = policy == CanvasScalePolicy::kLow || cpu_canvas_;
  if (low_canvas_ && policy == CanvasScalePolicy::kAuto)
    std::fprintf(stderr,
                 "bungeo: %s draws on the CPU: the canvas is drawn at most at 480 x 850 pixels "
                 "(BUNGEO_CANVAS_SCALE=full keeps the window's size)\n",
                 drawer.c_str());
  return true;
}

// One game frame per 1/60 s of real time (frame_pacing.h): the frames that fell due while a
// present was late run before the next one, drawing nothing; beyond a few, the game runs slower,
// never faster, and no input is skipped.
void App::loop() {
  next_frame_ = seconds();
  while (!stop_) {
    if (!events_.done())
      events_.push_due(world_->frame_number() + 1, [this](double x, double y) { return canvas_to_window(x, y); });
    SDL_Event e;
    while (!stop_ && SDL_PollEvent(&e)) handle(e);
    if (stop_) break;
    if (lifecycle_->asleep()) {
      SDL_WaitEvent(nullptr);
      continue;
    }
    const double now = seconds();
    const double wait = next_frame_ - now;
    if (wait > kEarlySeconds) {
      // Between frames, the pictures read in the background become textures.
      pictures_ready_ = gfx_->textures.upload_ready(wait - kEarlySeconds);
#ifdef __EMSCRIPTEN__
      web_wait_for_display();
#else
      const double left = next_frame_ - seconds();
      if (left > kEarlySeconds) SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(left * 1000)));
#endif
      continue;
    }
    // Screenshots and the tests' draw tap and device events see every frame drawn.
    const bool every_frame = !options_.screenshot_path.empty() || options_.draw_tap || !options_.events_path.empty();
    const int due = frames_due(now, next_frame_, kEarlySeconds, every_frame ? 1 : kMaxFramesPerPresent);
    for (int i = 1; i <= due && !stop_; ++i) run_frame(i == due);
    watch_presents(due);
  }
}

// The canvas's size follows the presents once the pictures are all textures (frame_pacing.h); a
// CPU rasteriser or BUNGEO_CANVAS_SCALE keeps the size chosen at the start.
void App::watch_presents(int due) {
  if (cpu_canvas_ || canvas_scale_ != CanvasScalePolicy::kAuto) return;
  const double now = seconds();
  if (!late_.watching()) {
    if (pictures_ready_) late_.start(now);
    return;
  }
  if (!late_.present(now, due)) return;
  low_canvas_ = late_.low();
  std::fprintf(stderr, low_canvas_
                           ? "bungeo: frames keep coming late: the canvas is drawn at most at 480 x 850 pixels\n"
                           : "bungeo: frames come on time: the canvas is drawn at the window's size again\n");
}

void App::run_frame(bool present) {
  if (dropped_save_.pending())
    dropped_save_.apply(save_dir_, *world_, *dialogs_, [this] {
      suspend_world();
      storage_->flush();  // no write of the game's may land over the imported files
    });
  update_layout();
  const InputFrame input = input_.next();
  if (recording_) record_before_frame();
#ifndef __EMSCRIPTEN__
  if (board_) board_->poll();
#endif
  in_frame_ = true;
  RenderTarget& drawing = canvas_->target();
  if (!present) canvas_->set_target(*discard_);
  world_->frame(input);
  canvas_->set_target(drawing);
  in_frame_ = false;
  suspended_ = false;
  if (recording_) recording_->script->frame(input);
  if (suspend_after_frame_) {
    suspend_after_frame_ = false;
    suspend_world();
  }
  want_new_pictures();
  if (options_.after_frame) options_.after_frame(*world_);
  if (close_after_frame_) {
    suspend_world();
    stop_ = true;
    return;
  }
  if (!options_.screenshot_path.empty() && world_->frame_number() >= options_.screenshot_frame) {
    exit_code_ = save_screenshot() ? 0 : 1;
    stop_ = true;
    return;
  }
  if (quit_.asked || world_->ended()) stop_ = true;
  if (!present) return;
  compose(nullptr);
  SDL_RenderPresent(renderer_.get());
#ifdef __EMSCRIPTEN__
  web_presented(world_->room());
#endif
  if (!first_presented_) report_first_present();
  report_textures();
}

// The pictures of the entities that appeared in this frame are read in the background, so that a
// room or a screen has its textures before most of its sprites are drawn.
void App::want_new_pictures() {
  const auto& all = world_->entities();
  uint64_t newest = wanted_up_to_;
  for (auto it = all.rbegin(); it != all.rend() && (*it)->id() > wanted_up_to_; ++it) {
    newest = std::max(newest, (*it)->id());
    if ((*it)->sprite_index >= 0)
      gfx_->textures.want((*it)->sprite_index, static_cast<int>(std::floor((*it)->image_index)));
  }
  wanted_up_to_ = newest;
}

// With BUNGEO_REPORT_TEXTURES=1, what the sprites' textures hold, every 2 s (bench/window_memory.sh).
void App::report_textures() {
  static const bool asked = [] {
    const char* v = SDL_getenv("BUNGEO_REPORT_TEXTURES");
    return v && std::strcmp(v, "1") == 0;
  }();
  const double now = seconds();
  if (!asked || now < next_texture_report_) return;
  next_texture_report_ = now + 2;
  std::fprintf(stderr, "bungeo: sprite textures %zu bytes in %d strips (%s)\n", gfx_->textures.texture_bytes(),
               gfx_->textures.strips_held(), gfx_->textures.at_unit_scale() ? "1x" : "art's own size");
}

// bench/window_cpu.sh measures start-up as the time from starting the process to this line.
void App::report_first_present() {
  first_presented_ = true;
  const char* asked = SDL_getenv("BUNGEO_REPORT_FIRST_FRAME");
  if (!asked || std::strcmp(asked, "1") != 0) return;
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "bungeo: first frame presented at %.6f\n", now);
}

// The game stands still inside a blocking dialog: events go on, the last frame and the dialog are
// shown about 60 times a second.
bool App::modal_step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (stop_ || close_after_frame_) return false;
  if (lifecycle_->asleep()) {
    SDL_WaitEvent(nullptr);
    return true;
  }
  const double wait = last_modal_present_ + kFrameSeconds - seconds();
  if (wait > kEarlySeconds) {
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait * 1000)));
    return true;
  }
  last_modal_present_ = seconds();
  update_layout();
  SDL_Texture* drawing_into = SDL_GetRenderTarget(renderer_.get());
  compose(nullptr);
  SDL_RenderPresent(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), drawing_into);
  // The frame clock starts again from now when the game goes on.
  next_frame_ = seconds();
  return true;
}

void App::handle(const SDL_Event& e) {
  if (lifecycle_->handle(e) == Lifecycle::Change::kWake) {
    next_frame_ = seconds();
    if (recording_) recording_->script->resume();
  }
  switch (e.type) {
    case SDL_QUIT:
      request_close();
      break;
    case SDL_APP_TERMINATING:
      suspend_world();
      stop_ = true;
      break;
    case SDL_APP_LOWMEMORY:
      gfx_->texts.clear();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_layout();
      break;
    case SDL_RENDER_DEVICE_RESET:
      gfx_->texts.clear();
      gfx_->textures.reload();
      gfx_->target.drop_canvas();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their synthetic mouse copies are left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? UiPointer::Type::kPress : UiPointer::Type::kRelease, mouse_px(e.button.x),
              mouse_py(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(UiPointer::Type::kMove, mouse_px(e.motion.x), mouse_py(e.motion.y));
      break;
    // The first finger down is the pointer until it lifts; other fingers are not.
    case SDL_FINGERDOWN:
      if (finger_down_) break;
      finger_down_ = true;
      finger_ = e.tfinger.fingerId;
      pointer(UiPointer::Type::kPress, e.tfinger.x * static_cast<float>(layout_.out_w),
              e.tfinger.y * static_cast<float>(layout_.out_h));
      break;
    case SDL_FINGERMOTION:
      if (finger_down_ && e.tfinger.fingerId == finger_)
        pointer(UiPointer::Type::kMove, e.tfinger.x * static_cast<float>(layout_.out_w),
                e.tfinger.y * static_cast<float>(layout_.out_h));
      break;
    case SDL_FINGERUP:
      if (!finger_down_ || e.tfinger.fingerId != finger_) break;
      finger_down_ = false;
      pointer(UiPointer::Type::kRelease, e.tfinger.x * static_cast<float>(layout_.out_w),
              e.tfinger.y * static_cast<float>(layout_.out_h));
      break;
    case SDL_KEYDOWN:
      key(e.key);
      break;
    case SDL_DROPFILE:
      if (e.drop.file) dropped_save_.dropped(e.drop.file, *dialogs_, recording_ != nullptr);
      SDL_free(e.drop.file);
      break;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      if (Overlay* o = top_modal()) o->text_event(e);
      break;
    case SDL_TEXTEDITING_EXT:
      if (Overlay* o = top_modal()) o->text_event(e);
      SDL_free(e.editExt.text);
      break;
    default:
      break;
  }
}

void App::key(const SDL_KeyboardEvent& e) {
  const SDL_Scancode sc = e.keysym.scancode;
  if (!e.repeat && (sc == SDL_SCANCODE_F11 || (is_enter_key(sc) && (e.keysym.mod & KMOD_ALT)))) {
    toggle_fullscreen();
    return;
  }
  if (Overlay* o = top_modal()) {
    o->key(e);
    return;
  }
  if (e.repeat) return;
  if (is_back_key(sc))
    input_.back();
  else if (sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT)
    input_.shift();
}

void App::pointer(UiPointer::Type type, float px, float py) {
  const UiPointer ui{type, px, py};
  const auto [cx, cy] = layout_.to_canvas(px, py);
  if (options_.back_button && back_pointer(type, px, py)) return;
  switch (type) {
    case UiPointer::Type::kPress:
      if (Overlay* o = top_modal()) {
        owner_ = Owner::kOverlay;
        owner_overlay_ = o;
        o->pointer(ui);
      } else {
        owner_ = Owner::kGame;
        input_.press(cx, cy);
      }
      break;
    case UiPointer::Type::kMove: {
      // Unheld, the pointer hovers over whatever is on top.
      Overlay* o = owner_ == Owner::kOverlay ? owner_overlay_ : owner_ == Owner::kNone ? top_modal() : nullptr;
      if (o)
        o->pointer(ui);
      else
        input_.move(cx, cy);
      break;
    }
    case UiPointer::Type::kRelease:
      if (owner_ == Owner::kOverlay)
        owner_overlay_->pointer(ui);
      else if (owner_ == Owner::kGame)
        input_.release(cx, cy);
      owner_ = Owner::kNone;
      owner_overlay_ = nullptr;
      break;
  }
}

// The back button takes every press that starts on it, a dialog's time included, and its release
// on it is the back key itself: what the key does on the screen shown, a dialog's "no" included.
// True when the event was its own.
bool App::back_pointer(UiPointer::Type type, float px, float py) {
  const bool on = back_box_.contains(px, py);
  if (type == UiPointer::Type::kPress && owner_ == Owner::kNone && on) {
    owner_ = Owner::kBackButton;
    back_held_ = true;
    return true;
  }
  if (owner_ != Owner::kBackButton) return false;
  if (type == UiPointer::Type::kRelease) {
    owner_ = Owner::kNone;
    back_held_ = false;
    if (on) key(back_key_event());
  }
  return true;
}

// The game's own picture of the button (up, held); the backend's panel look where the picture
// is missing, so that the way back never goes.
void App::draw_back_button() {
  Painter& p = *painter_;
  back_box_ = p.centred(kBackButtonX, kBackButtonY, kBackButtonW, kBackButtonH);
  const SpriteTextures::Frame f = gfx_->textures.frame(back_sprite_, back_held_ ? 1 : 0);
  if (f.texture) {
    const SDL_FRect dst{back_box_.x, back_box_.y, back_box_.w, back_box_.h};
    SDL_SetTextureAlphaMod(f.texture, 255);
    SDL_SetTextureColorMod(f.texture, 255, 255, 255);
    SDL_SetTextureBlendMode(f.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_.get(), f.texture, &f.src, &dst);
    return;
  }
  p.rounded(back_box_, p.u(14), back_held_ ? ui::kPrimaryLit : ui::kPrimary);
  p.text("< 뒤로", 18, back_box_.x + back_box_.w / 2, back_box_.y + (back_box_.h - p.line_height(18)) / 2,
         HAlign::kCenter, ui::kWhite);
}

// Top first: the interstitial card over the dialogs.
Overlay* App::top_modal() {
  if (ads_->modal()) return ads_.get();
  if (dialogs_->modal()) return dialogs_.get();
  return nullptr;
}

void App::update_layout() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  SDL_GetWindowSize(window_.get(), &window_w_, &window_h_);
  layout_ = Letterbox::fit(ow, oh);
  const auto [draw_w, draw_h] = canvas_pixels(layout_.canvas_w, layout_.canvas_h, low_canvas_);
  gfx_->target.set_layout(draw_w, draw_h, layout_.out_w, layout_.out_h);
  painter_->set_layout(layout_);
  painter_->set_points_per_pixel(layout_.out_w > 0 ? static_cast<float>(window_w_) / static_cast<float>(layout_.out_w)
                                                   : 1.0f);
  ads_->set_layout(layout_);
}

// The picture as the player sees it: the canvas in its letterbox, then the banner, the dialogs,
// the leaderboards, the interstitial card and, over them all, the back button.
void App::compose(SDL_Texture* into) {
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderTarget(r, into);
  SDL_Texture* canvas = gfx_->target.canvas_texture();
  // The bars of the letterbox are black; a canvas (copied opaque) that fills the whole drawable
  // leaves no bar, and clearing under it would only fill the window once more.
  const bool bars = !canvas || layout_.left != 0 || layout_.top != 0 || layout_.canvas_w != layout_.out_w ||
                    layout_.canvas_h != layout_.out_h;
  if (bars) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  if (canvas) {
    const SDL_Rect dst{layout_.left, layout_.top, layout_.canvas_w, layout_.canvas_h};
    SDL_RenderCopy(r, canvas, nullptr, &dst);
  }
  ads_->draw_banner(*painter_);
  save_notice_.draw(*painter_, seconds());
  dialogs_->draw(*painter_);
  ads_->draw(*painter_);
  if (options_.back_button) draw_back_button();
  gfx_->texts.end_frame();
}

// The canvas area of the composed picture, overlays included, read back from a texture of the
// window's size (reading a texture works the same on every renderer; the window's back buffer
// does not).
bool App::save_screenshot() {
  SDL_Renderer* r = renderer_.get();
  Handle<SDL_Texture> shot(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, layout_.out_w, layout_.out_h));
  Handle<SDL_Surface> pixels(
      SDL_CreateRGBSurfaceWithFormat(0, layout_.canvas_w, layout_.canvas_h, 32, SDL_PIXELFORMAT_RGBA32));
  bool ok = shot && pixels;
  if (ok) {
    compose(shot.get());
    const SDL_Rect area{layout_.left, layout_.top, layout_.canvas_w, layout_.canvas_h};
    ok = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(r, nullptr);
  }
  if (ok) {
    auto* p = static_cast<uint8_t*>(pixels->pixels);
    for (int y = 0; y < pixels->h; ++y)
      for (int x = 0; x < pixels->w; ++x) p[y * pixels->pitch + x * 4 + 3] = 255;
    ok = IMG_SavePNG(pixels.get(), options_.screenshot_path.c_str()) == 0;
  }
  if (!ok)
    std::fprintf(stderr, "bungeo: cannot save the screenshot %s: %s\n", options_.screenshot_path.c_str(),
                 SDL_GetError());
  return ok;
}

// Closing from inside a blocking dialog waits for the end of that frame, so that the game saves
// from a whole state.
void App::request_close() {
  if (in_frame_) {
    close_after_frame_ = true;
    return;
  }
  suspend_world();
  stop_ = true;
}

// A sleep that comes inside a blocking dialog saves when that frame ends: the game's handlers
// never run inside another handler, and a recording's replay saves at the same point.
void App::suspend_world() {
  if (suspended_ || !world_) return;
  if (in_frame_) {
    suspend_after_frame_ = true;
    return;
  }
  world_->suspend();
  storage_->flush();  // what the leave save wrote is on disk before the app may be stopped
  suspended_ = true;
  if (recording_) recording_->script->suspend();
}

void App::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_layout();
}

}  // namespace

int run_window(GameDef def, const WindowOptions& options) {
  App app(options);
#ifdef __EMSCRIPTEN__
  const int code = app.run(std::move(def));
  web_game_ended(code);  // a page has no window to close: it offers a restart
  return code;
#else
  return app.run(std::move(def));
#endif
}

}  // namespace bungeo::sdl
