#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/window_app.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace bungeo::sdl {

namespace {

// A frame may start this much early, so that a loop paced by the display's refresh does not miss
// a frame by a hair and wait a whole refresh for it. The page runs its frames in the browser's
// animation frames (web_page.h): the one nearest to each is due then.
#ifdef __EMSCRIPTEN__
constexpr double kEarlySeconds = 0.008;
#else
constexpr double kEarlySeconds = 0.001;
#endif

}  // namespace

App::~App() {
  if (ahead_thread_.joinable()) ahead_thread_.join();  // a start that failed while it read
  // The world first (its entities may hold nothing of ours, but services outlive it), then the
  // services, then what draws, then SDL itself.
  world_.reset();
  recording_.reset();  // the script's last frames are written before its services go
  board_.reset();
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
    // Frames that come late leave no time between them: what has not been drawn for a while goes
    // all the same.
    gfx_->textures.release_idle();
    // Screenshots and the tests' draw tap and device events see every frame drawn.
    const bool every_frame = !options_.screenshot_path.empty() || options_.draw_tap || !options_.events_path.empty();
    audio_->poll();  // the sounds that came since
    const int due = frames_due(now, next_frame_, kEarlySeconds, every_frame ? 1 : kMaxFramesPerPresent);
    for (int i = 1; i <= due && !stop_; ++i) run_frame(i == due);
    watch_presents(due);
  }
}

// The canvas's size follows the presents once the game has loaded (frame_pacing.h): after its
// loading screen (the game's first room), once every picture asked for since is a texture; a frame
// that waited for a file does not count either. A CPU rasteriser or BUNGEO_CANVAS_SCALE keeps the
// size chosen at the start.
void App::watch_presents(int due) {
  if (cpu_canvas_ || canvas_scale_ != CanvasScalePolicy::kAuto) return;
  const double now = seconds();
  if (world_->room() == first_room_)
    loaded_ = false;
  else if (pictures_ready_)
    loaded_ = true;
  bool loading = !loaded_;
#ifdef __EMSCRIPTEN__
  const unsigned long waits = web_files_waited();
  loading = loading || waits != files_waited_;
  files_waited_ = waits;
#endif
  if (loading) {
    late_.hold();
    return;
  }
  if (!late_.present(now, due)) return;
  low_canvas_ = late_.low();
  std::fprintf(stderr, low_canvas_
                           ? "bungeo: frames keep coming late: the canvas is drawn at most at 480 x 850 pixels\n"
                           : "bungeo: frames come on time: the canvas is drawn at the window's size again\n");
}

// One frame, in this order: a dropped save, the layout, the input, the recording's services, the
// board's answers, the world's frame (drawing nothing between two presents), the recording's
// input, a sleep that came inside a dialog, the pictures wanted, the tests' hook, then a close,
// the screenshot or the end, and the present.
void App::run_frame(bool present) {
  if (dropped_save_.pending())
    dropped_save_.apply(save_dir_, *world_, *dialogs_, [this] {
      suspend_world();
      storage_->flush();  // no write of the game's may land over the imported files
    });
  update_layout();
  const InputFrame input = input_.next();
  if (recording_) record_before_frame();
  if (board_) board_->poll();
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
  if (present) present_frame();
}

// The frame as the player sees it goes to the window.
void App::present_frame() {
  compose(nullptr);
  SDL_RenderPresent(renderer_.get());
  gfx_->target.presented();
#ifdef __EMSCRIPTEN__
  web_presented(world_->room(), world_->frame_number());
#endif
  if (!first_presented_) {
    report_first_present();
    after_first_present();
  }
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
