#include <SDL.h>

#include "platform/sdl/window_app.h"

namespace bungeo::sdl {

namespace {

// What the Android back key sends; the back button presses and lets go of it.
SDL_KeyboardEvent back_key_event() {
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.state = SDL_PRESSED;
  e.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.keysym.sym = SDLK_AC_BACK;
  return e;
}

}  // namespace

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
    case SDL_MOUSEMOTION:
      mouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger);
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

// Touches arrive as finger events; their synthetic mouse copies are left out.
void App::mouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      pointer(UiPointer::Type::kMove, mouse_px(e.motion.x), mouse_py(e.motion.y));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  pointer(e.type == SDL_MOUSEBUTTONDOWN ? UiPointer::Type::kPress : UiPointer::Type::kRelease, mouse_px(e.button.x),
          mouse_py(e.button.y));
}

// The first finger down is the pointer until it lifts; other fingers are not.
void App::finger(const SDL_TouchFingerEvent& e) {
  const float px = e.x * static_cast<float>(layout_.out_w), py = e.y * static_cast<float>(layout_.out_h);
  switch (e.type) {
    case SDL_FINGERDOWN:
      if (finger_down_) break;
      finger_down_ = true;
      finger_ = e.fingerId;
      pointer(UiPointer::Type::kPress, px, py);
      break;
    case SDL_FINGERMOTION:
      if (finger_down_ && e.fingerId == finger_) pointer(UiPointer::Type::kMove, px, py);
      break;
    case SDL_FINGERUP:
      if (!finger_down_ || e.fingerId != finger_) break;
      finger_down_ = false;
      pointer(UiPointer::Type::kRelease, px, py);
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

// Top first: the interstitial card over the dialogs.
Overlay* App::top_modal() {
  if (ads_->modal()) return ads_.get();
  if (dialogs_->modal()) return dialogs_.get();
  return nullptr;
}

void App::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_layout();
}

}  // namespace bungeo::sdl
