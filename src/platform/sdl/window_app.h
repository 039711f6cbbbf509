#pragma once
// The window's side of the desktop backend: one App runs the game in its window (window.h). Its
// work is spread over these files by concern:
//   window.cpp            the loop and the order of one frame, the blocking dialogs' step, close and sleep
//   window_start.cpp      start-up: SDL, the art and fonts, the save folder, the window, the services
//   window_recording.cpp  a run recorded as a headless script that replays it
//   window_input.cpp      device events: pointer, keys, the back button, the window's own keys
//   window_layout.cpp     the letterbox and the picture as the player sees it
//   window_reports.cpp    the screenshot, and what the window reports to the benchmarks
// Only these files include this header.
#include <SDL.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/discard_target.h"
#include "engine/storage.h"
#include "platform/sdl/ads.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/board_client.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_board.h"
#endif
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
#include "platform/sdl/window.h"

namespace bungeo::sdl {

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
  // The loop and one frame (window.cpp).
  void loop();
  void run_frame(bool present);
  void present_frame();
  void watch_presents(int due);
  void want_new_pictures();
  bool modal_step();
  void request_close();
  void suspend_world();
  // Start-up (window_start.cpp).
  bool start_up(GameDef def, std::string& error);
  bool start_sdl(std::string& error);
  void start_reading_ahead(std::vector<std::string> pictures);
  bool finish_reading_ahead(std::string& error);
  void hand_over_pictures();
  bool lock_save_folder(std::string& error);
  bool open_window(std::string& error);
  bool start_drawing(std::string& error);
  Services start_services();
  void after_first_present();
  // Recording (window_recording.cpp).
  bool start_recording(const std::string& save_dir, Services& s, std::string& error);
  void record_before_frame();
  // Input (window_input.cpp).
  void handle(const SDL_Event& e);
  void mouse(const SDL_Event& e);
  void finger(const SDL_TouchFingerEvent& e);
  void key(const SDL_KeyboardEvent& e);
  void pointer(UiPointer::Type type, float px, float py);
  bool back_pointer(UiPointer::Type type, float px, float py);
  Overlay* top_modal();
  void toggle_fullscreen();
  // Layout and the composed picture (window_layout.cpp).
  void update_layout();
  std::pair<int, int> canvas_to_window(double x, double y) const;
  void compose(SDL_Texture* into);
  void draw_back_button();
  // The screenshot and the reports (window_reports.cpp).
  bool save_screenshot();
  void report_first_present();
  void report_textures();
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
  // What start-up reads on a thread of its own while the window opens: the sprite bank, then the
  // first frame's pictures (window_start.cpp). The thread alone touches them until it is joined.
  struct ReadAhead {
    bool bank_loaded = false;
    std::string error;
    std::vector<std::pair<int, Handle<SDL_Surface>>> pictures;
  } ahead_;
  std::thread ahead_thread_;  // joined by finish_reading_ahead, or by ~App after a failed start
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
  std::unique_ptr<BackendNicknameDialogs> nickname_dialogs_;
  // With a board's address: the online boards over the local ones.
#ifdef __EMSCRIPTEN__
  std::unique_ptr<WebBoard> board_;
#else
  std::unique_ptr<BoardClient> board_;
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
  std::string first_room_;          // the game's loading screen
  bool loaded_ = false;             // past it, and its pictures were all textures once
  unsigned long files_waited_ = 0;  // the page's waits for files seen so far
  bool stop_ = false;
  bool in_frame_ = false;  // inside world.frame (a blocking dialog runs the window from there)
  bool close_after_frame_ = false;
  bool suspended_ = false;            // suspend was sent and no frame ran since
  bool suspend_after_frame_ = false;  // the app went to sleep inside a blocking dialog
  int exit_code_ = 0;
  double next_frame_ = 0;
  double last_modal_present_ = 0;
};

}  // namespace bungeo::sdl
