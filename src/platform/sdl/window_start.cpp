#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/sdl/window_app.h"

namespace bungeo::sdl {

namespace {

constexpr const char* kTitle = "붕어빵 포장마차";

}  // namespace

// Start-up in the order that the services need: SDL, the fonts, the art (read while the save folder
// is locked and the window opens), what draws in the window, the services, then the world.
bool App::start_up(GameDef def, std::string& error) {
  if (!start_sdl(error)) return false;
  set_asset_reader(read_file);  // manifests and masks through SDL_RWops, as on a phone
  if (!load_font_list(options_.assets_dir, fonts_, error)) return false;
  start_reading_ahead(def.first_pictures);
  if (!lock_save_folder(error)) return false;
  if (!open_window(error) || !finish_reading_ahead(error) || !start_drawing(error)) return false;
  Services s = start_services();
  if (!options_.record_path.empty() && !start_recording(save_dir_, s, error)) return false;
  if (!options_.events_path.empty() && !events_.load(options_.events_path, error)) return false;
  first_room_ = def.rooms.empty() ? std::string() : def.rooms.front().name;
  world_ = std::make_unique<World>(std::move(def), *canvas_, s, random_);
  update_layout();
  hand_over_pictures();  // at the canvas scale now in force
  world_->start();
  return true;
}

// Opening the window keeps this thread busy for a while: meanwhile another reads the sprite bank
// and decodes the pictures the first frame draws. The page has no threads: it reads the bank
// here, and its pictures as they arrive.
void App::start_reading_ahead(std::vector<std::string> pictures) {
  auto read = [this, pictures = std::move(pictures)] {
    ahead_.bank_loaded = sprites_.load(options_.assets_dir, ahead_.error);
    if (!ahead_.bank_loaded) return;
#ifndef __EMSCRIPTEN__
    for (const std::string& name : pictures) {
      std::string unused;  // a picture that cannot be read is reported when it is drawn
      const int sprite = sprites_.find(name);
      if (Handle<SDL_Surface> rgba(SpriteTextures::read_ahead(sprites_, options_.assets_dir, sprite, unused)); rgba)
        ahead_.pictures.emplace_back(sprite, std::move(rgba));
    }
#else
    (void)pictures;
#endif
  };
#ifdef __EMSCRIPTEN__
  read();
#else
  ahead_thread_ = std::thread(std::move(read));
#endif
}

bool App::finish_reading_ahead(std::string& error) {
  if (ahead_thread_.joinable()) ahead_thread_.join();
  if (!ahead_.bank_loaded) error = ahead_.error;
  return ahead_.bank_loaded;
}

void App::hand_over_pictures() {
  for (auto& [sprite, rgba] : ahead_.pictures) gfx_->textures.adopt(sprite, std::move(rgba));
  ahead_.pictures.clear();
}

// SDL with its picture and font readers; a display that nobody can see is refused.
bool App::start_sdl(std::string& error) {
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
  return true;
}

// The save folder (the one given, or SDL's for the game), held for the whole run.
bool App::lock_save_folder(std::string& error) {
  std::string save_dir = options_.save_dir;
  if (save_dir.empty() && (save_dir = default_save_dir(error)).empty()) return false;

  if (!save_lock_.acquire(save_dir, error)) {
    if (save_lock_.busy)
      show_folder_busy(error, options_.assets_dir + "/" + fonts_.front().file, options_.screenshot_path);
    return false;
  }
  remove_stale_temps(save_dir);
  save_dir_ = save_dir;
  return true;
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

// What the first picture does not wait for: the sound device and its sounds, and the stall's icon
// in the taskbar and the window list (a game without it still plays).
void App::after_first_present() {
  audio_->open_device();
#ifndef __EMSCRIPTEN__  // the page has icons of its own
  if (Handle<SDL_Surface> icon(IMG_Load((options_.assets_dir + "/icon.png").c_str())); icon)
    SDL_SetWindowIcon(window_.get(), icon.get());
#endif
}

// What draws in the window: the textures and texts, the backend's painter, the draw path (the tests'
// tap, the softer flashes) under the canvas.
bool App::start_drawing(std::string& error) {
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
  return true;
}

// The services the game is given: the desktop's own, the online boards over the local ones when
// an address is given.
Services App::start_services() {
  audio_ = std::make_unique<SdlAudio>();
  // The device opens after the first present.
#ifdef __EMSCRIPTEN__
  audio_->read_list(options_.assets_dir, true);  // the page downloads the sounds after the start
#else
  audio_->read_list(options_.assets_dir);
#endif
  lifecycle_ = std::make_unique<Lifecycle>([this] { suspend_world(); }, audio_.get());
  storage_ = std::make_unique<Storage>(save_dir_);
  storage_->on_error = [this](const std::string&, const std::string&) { save_notice_.failed(seconds()); };
#ifndef __EMSCRIPTEN__
  // A save of a large file (a damaged or tampered one the game keeps whole) would cost frames.
  storage_->write_in_background();
#endif
  dialogs_ = std::make_unique<SdlDialogs>();
  dialogs_->modal_step = [this] { return modal_step(); };
  ads_ = std::make_unique<SdlAds>(network_, options_.placeholder_ads);
  games_ = std::make_unique<SdlGames>(save_dir_);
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
  if (!options_.board_url.empty()) {
    // --board-name names the account without asking; otherwise sign-in asks, suggesting a name.
    const std::string suggestion = "붕어빵" + std::to_string(std::random_device{}() % 10000);
    nickname_dialogs_ = std::make_unique<BackendNicknameDialogs>(*dialogs_);
    const BoardOptions board{options_.board_url, save_dir_, options_.board_name, suggestion};
#ifdef __EMSCRIPTEN__
    board_ = std::make_unique<WebBoard>(*games_, board, nickname_dialogs_.get());
#else
    board_ = std::make_unique<BoardClient>(*games_, board, nickname_dialogs_.get());
#endif
    s.games = board_.get();
  }
  s.quit = &quit_;
  return s;
}

}  // namespace bungeo::sdl
