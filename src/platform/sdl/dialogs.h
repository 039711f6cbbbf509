#pragma once
// The phone's dialogs as the backend draws them over the game: a yes/no question, a message and a
// text input, answered with the pointer or the keyboard (Korean IME composition included). Several
// may be open at once; the oldest is shown first and answered first.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/overlay.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlDialogs final : public Dialogs, public Overlay {
 public:
  // One turn of the window while the game stands still (events, the last frame, the dialogs);
  // false when the app must stop. The blocking text input runs it until it is answered.
  std::function<bool()> modal_step;

  int question(const std::string& text) override;
  int message(const std::string& text) override;
  int text_input(const std::string& prompt, const std::string& initial) override;
  std::optional<std::string> blocking_text_input(const std::string& prompt, const std::string& initial) override;
  std::vector<DialogAnswer> take_answers() override { return std::exchange(answers_, {}); }

  // The backend's own question and message (an import, a refused file): drawn like the game's,
  // answered to `then` and never to the game, whose dialog ids they do not take.
  void ask(const std::string& text, std::function<void(bool yes)> then);
  void tell(const std::string& text);
  void tell(const std::string& text, std::function<void()> then);
  // The backend's own text input: the text typed, or nullopt when cancelled.
  void ask_text(const std::string& prompt, const std::string& initial,
                std::function<void(std::optional<std::string>)> then);

  bool modal() const override { return !open_.empty(); }
  void draw(Painter& p) override;
  void pointer(const UiPointer& e) override;
  void key(const SDL_KeyboardEvent& e) override;
  void text_event(const SDL_Event& e) override;

  size_t open_count() const { return open_.size(); }

 private:
  enum class Kind { kQuestion, kMessage, kText };
  enum class Button { kNone, kYes, kNo };
  struct Dialog {
    int id = 0;
    Kind kind = Kind::kMessage;
    std::string text;
    std::string entry;  // what the text field holds
    bool blocking = false;
    std::function<void(bool)> then;                             // the backend's own: answered here, not to the game
    std::function<void(std::optional<std::string>)> then_text;  // the backend's own text input
  };
  int open(Kind kind, const std::string& text, const std::string& initial, bool front,
           std::function<void(bool)> then = nullptr);
  // Answers the front dialog and shows the next.
  void answer(bool ok);
  // SDL's text input is on exactly while a text field is shown.
  void sync_text_input();
  Button hit(float x, float y) const;

  std::deque<Dialog> open_;
  std::vector<DialogAnswer> answers_;
  int next_id_ = 1;
  std::string composition_;  // the IME's unfinished syllable
  std::optional<std::optional<std::string>> blocking_answer_;

  // The front dialog's boxes as last drawn.
  Box2 yes_box_, no_box_, field_box_;
  bool has_no_ = false;
  Button pressed_ = Button::kNone, hover_ = Button::kNone;
  SDL_Rect ime_rect_{};
};

}  // namespace bungeo::sdl
