/*
 * Keeps a queue of dialogs, draws the front one and turns pointer, keyboard and IME input into its
 * answer. Every dialog enters through open() and leaves through answer(), which routes the result
 * to the game's answer list, to a backend callback or to the waiting blocking input. draw() also
 * stores the button boxes that pointer() tests against, so clicks refer to the picture last drawn.
 * Whenever the front may have changed, sync_text_input() brings SDL's text input into line with
 * it.
 */
#include "platform/sdl/dialogs.h"

#include "platform/sdl/text_layout.h"

namespace bungeo::sdl {

namespace {
constexpr const char* kYes = "예";
constexpr const char* kNo = "아니요";
constexpr const char* kOk = "확인";
constexpr const char* kCancel = "취소";

constexpr double kPanelWidth = 400, kPad = 28, kTextSize = 21, kFieldHeight = 52, kButtonHeight = 56, kGap = 12;
}  // namespace

int SdlDialogs::open(Kind kind, const std::string& text, const std::string& initial, bool front,
                     std::function<void(bool)> then) {
  Dialog d;
  // Backend dialogs get 0 as well, so they leave no gaps in the ids the game sees.
  d.id = front || then ? 0 : next_id_++;  // the blocking input is answered by return, not by id
  d.then = std::move(then);
  d.kind = kind;
  d.text = text;
  d.entry = initial;
  d.blocking = front;
  if (front)
    open_.push_front(std::move(d));
  else
    open_.push_back(std::move(d));
  // A press begun before the queue changed must not be completed on another dialog's button.
  pressed_ = hover_ = Button::kNone;
  sync_text_input();
  return front ? open_.front().id : open_.back().id;
}

int SdlDialogs::question(const std::string& text) { return open(Kind::kQuestion, text, "", false); }
int SdlDialogs::message(const std::string& text) { return open(Kind::kMessage, text, "", false); }
void SdlDialogs::ask(const std::string& text, std::function<void(bool)> then) {
  // An empty callback is replaced by one that does nothing, because answer() takes a dialog
  // without `then` for the game's and would queue its result there.
  open(
      Kind::kQuestion, text, "", false, then ? std::move(then) : [](bool) {});
}
void SdlDialogs::tell(const std::string& text) {
  open(Kind::kMessage, text, "", false, [](bool) {});
}
void SdlDialogs::tell(const std::string& text, std::function<void()> then) {
  open(Kind::kMessage, text, "", false, [then = std::move(then)](bool) {
    if (then) then();
  });
}
void SdlDialogs::ask_text(const std::string& prompt, const std::string& initial,
                          std::function<void(std::optional<std::string>)> then) {
  // The text reaches `then` through answer(); the yes/no callback only marks it as the backend's.
  open(Kind::kText, prompt, initial, false, [](bool) {});
  // The dialog was appended, so it is the last one, and no input can answer it before this line.
  open_.back().then_text = std::move(then);
}
int SdlDialogs::text_input(const std::string& prompt, const std::string& initial) {
  return open(Kind::kText, prompt, initial, false);
}

// The game waits for this one, so it goes in front of any that are open already.
std::optional<std::string> SdlDialogs::blocking_text_input(const std::string& prompt, const std::string& initial) {
  // The outer optional says whether an answer has come, the inner one whether it was a text or a
  // cancel.
  blocking_answer_.reset();
  open(Kind::kText, prompt, initial, true);
  while (!blocking_answer_) {
    // Without a modal_step nothing could ever deliver an answer, so the input is cancelled at
    // once.
    if (!modal_step || !modal_step()) {
      // The app is closing: the input counts as cancelled.
      if (!open_.empty() && open_.front().blocking) answer(false);
      break;
    }
  }
  std::optional<std::string> result = blocking_answer_.value_or(std::nullopt);
  blocking_answer_.reset();
  return result;
}

void SdlDialogs::answer(bool ok) {
  if (open_.empty()) return;
  // The dialog leaves the queue before anything else happens, so the state reset below already
  // applies to the next one.
  Dialog d = std::move(open_.front());
  open_.pop_front();
  // A message has one button, so the back key confirms it too.
  if (d.kind == Kind::kMessage) ok = true;
  const std::string text = ok && d.kind == Kind::kText ? d.entry : "";
  // Both branches give an optional string, so a cancel still fills the outer optional and ends the
  // wait in blocking_text_input().
  if (d.blocking)
    blocking_answer_ = ok ? std::optional<std::string>(text) : std::nullopt;
  else if (!d.then)
    answers_.push_back({d.id, ok, text});
  composition_.clear();
  pressed_ = hover_ = Button::kNone;
  sync_text_input();
  // Callbacks run last, with the queue and input state settled, so they may open further dialogs.
  if (d.then) d.then(ok);
  if (d.then_text) d.then_text(ok ? std::optional<std::string>(text) : std::nullopt);
}

void SdlDialogs::sync_text_input() {
  // SDL is called only on a real change; one text field following another leaves the input
  // running.
  const bool want = !open_.empty() && open_.front().kind == Kind::kText;
  if (want && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!want && SDL_IsTextInputActive()) SDL_StopTextInput();
  if (!want) composition_.clear();
}

void SdlDialogs::draw(Painter& p) {
  if (open_.empty()) return;
  const Dialog& d = open_.front();
  p.fill(p.window(), ui::kDim);

  const float pad = p.u(kPad), inner = p.u(kPanelWidth - 2 * kPad);
  const std::vector<std::string> lines = p.wrap(d.text, kTextSize, inner);
  const float lh = p.line_height(kTextSize);
  const float text_h = lh * static_cast<float>(lines.size());
  const float field_h = d.kind == Kind::kText ? p.u(16 + kFieldHeight) : 0;
  const float height = pad + text_h + field_h + p.u(24 + kButtonHeight) + pad;
  // The height depends on the wrapped text, so the panel is placed without one and then moved up
  // by half of it.
  Box2 panel = p.centred(240, 425, kPanelWidth, 0);
  panel.h = height;
  panel.y -= height / 2;
  p.rounded({panel.x, panel.y + p.u(4), panel.w, panel.h}, p.u(22), Rgba{0, 0, 0, 60});
  p.rounded(panel, p.u(22), ui::kPanel);

  float y = panel.y + pad;
  for (const std::string& line : lines) {
    p.text(line, kTextSize, panel.x + panel.w / 2, y, HAlign::kCenter, ui::kInk);
    y += lh;
  }

  if (d.kind == Kind::kText) {
    y += p.u(16);
    field_box_ = {panel.x + pad, y, inner, p.u(kFieldHeight)};
    p.rounded(field_box_, p.u(10), ui::kFieldLine);
    const float border = std::max(1.0f, p.u(2));
    const Box2 face{field_box_.x + border, field_box_.y + border, field_box_.w - 2 * border, field_box_.h - 2 * border};
    p.rounded(face, p.u(9), ui::kWhite);
    // The end of the entry stays in view when it is longer than the field.
    const float room = face.w - p.u(24);
    // The unfinished syllable is shown at the end of the entry but joins it only when the IME
    // commits it.
    std::string shown = d.entry + composition_;
    // Whole UTF-8 characters are dropped from the front until the rest fits, so no character is
    // cut in half.
    size_t start = 0;
    while (start < shown.size() && p.text_width(std::string_view(shown).substr(start), kTextSize) > room)
      start += utf8_len(shown, start);
    const std::string_view visible = std::string_view(shown).substr(start);
    const float tx = face.x + p.u(12), ty = face.y + (face.h - lh) / 2;
    p.text(visible, kTextSize, tx, ty, HAlign::kLeft, ui::kInk);
    const float w_all = p.text_width(visible, kTextSize);
    if (!composition_.empty()) {
      // The composition is the tail of the visible text, so its underline is measured back from
      // the right end.
      const float w_comp = p.text_width(composition_, kTextSize);
      p.fill({tx + w_all - w_comp, ty + lh - p.u(3), w_comp, std::max(1.0f, p.u(2))}, ui::kInk);
    }
    // The caret shows for 530 ms and hides for 530 ms.
    if ((SDL_GetTicks64() / 530) % 2 == 0)
      p.fill({tx + w_all + p.u(1), ty + p.u(3), std::max(1.0f, p.u(2)), lh - p.u(6)}, ui::kInk);
    // The IME's candidate window opens under the field.
    const float k = p.points_per_pixel();
    const SDL_Rect r{static_cast<int>(field_box_.x * k), static_cast<int>(field_box_.y * k),
                     static_cast<int>(field_box_.w * k), static_cast<int>(field_box_.h * k)};
    // Drawing repeats while the field is open, so SDL is told only when the rectangle moves.
    if (r.x != ime_rect_.x || r.y != ime_rect_.y || r.w != ime_rect_.w || r.h != ime_rect_.h) {
      ime_rect_ = r;
      SDL_SetTextInputRect(&ime_rect_);
    }
    y += p.u(kFieldHeight);
  }

  y += p.u(24);
  // hit() needs this flag because no_box_ keeps the place it had in an earlier dialog.
  has_no_ = d.kind != Kind::kMessage;
  const float bh = p.u(kButtonHeight);
  if (has_no_) {
    // The inner width is 400 - 2 * 28 = 344 units, so two buttons with a gap of 12 get 166 each.
    const float bw = (inner - p.u(kGap)) / 2;
    no_box_ = {panel.x + pad, y, bw, bh};
    yes_box_ = {panel.x + pad + bw + p.u(kGap), y, bw, bh};
    p.button(no_box_, d.kind == Kind::kQuestion ? kNo : kCancel, false,
             hover_ == Button::kNo || pressed_ == Button::kNo);
  } else {
    yes_box_ = {panel.x + pad, y, inner, bh};
  }
  p.button(yes_box_, d.kind == Kind::kQuestion ? kYes : kOk, true, hover_ == Button::kYes || pressed_ == Button::kYes);
  // The badge counts the dialogs waiting behind this one: three open show "+2".
  if (open_.size() > 1)
    p.text("+" + std::to_string(open_.size() - 1), 16, panel.x + panel.w - p.u(14), panel.y + p.u(8), HAlign::kRight,
           ui::kSoftInk);
}

SdlDialogs::Button SdlDialogs::hit(float x, float y) const {
  if (yes_box_.contains(x, y)) return Button::kYes;
  if (has_no_ && no_box_.contains(x, y)) return Button::kNo;
  return Button::kNone;
}

// A button acts when it is released over after being pressed on, as a phone's buttons do.
void SdlDialogs::pointer(const UiPointer& e) {
  if (open_.empty()) return;
  const Button b = hit(e.x, e.y);
  switch (e.type) {
    case UiPointer::Type::kPress:
      pressed_ = b;
      break;
    case UiPointer::Type::kMove:
      hover_ = b;
      break;
    case UiPointer::Type::kRelease: {
      const Button was = pressed_;
      pressed_ = Button::kNone;
      // Pressing one button and releasing over another, or outside both, answers nothing.
      if (was != Button::kNone && was == b) answer(b == Button::kYes);
      break;
    }
  }
}

void SdlDialogs::key(const SDL_KeyboardEvent& e) {
  if (open_.empty()) return;
  const SDL_Scancode sc = e.keysym.scancode;
  const bool editing = open_.front().kind == Kind::kText;
  // While the IME composes a syllable, Enter and Backspace belong to it.
  if (!composition_.empty() && (is_enter_key(sc) || sc == SDL_SCANCODE_BACKSPACE)) return;
  // Handled before the repeat check, so holding Backspace keeps erasing.
  if (editing && sc == SDL_SCANCODE_BACKSPACE) {
    utf8_pop_back(open_.front().entry);
    return;
  }
  // Pasting drops line breaks, as the field has one line. A plain V does nothing here; its
  // character arrives through text_event().
  if (editing && sc == SDL_SCANCODE_V && (e.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
    if (char* clip = SDL_GetClipboardText()) {
      for (const char* c = clip; *c; ++c)
        if (*c != '\n' && *c != '\r') open_.front().entry += *c;
      SDL_free(clip);
    }
    return;
  }
  // A held Enter would otherwise answer the next dialog in the queue as well.
  if (e.repeat) return;
  if (is_enter_key(sc))
    answer(true);
  else if (is_back_key(sc))
    answer(false);
}

void SdlDialogs::text_event(const SDL_Event& e) {
  if (open_.empty() || open_.front().kind != Kind::kText) return;
  if (e.type == SDL_TEXTINPUT) {
    // Committed text replaces the composition, which must be cleared or the syllable would show
    // twice.
    open_.front().entry += e.text.text;
    composition_.clear();
  } else if (e.type == SDL_TEXTEDITING) {
    // Each editing event carries the whole composition, so it is replaced and not appended to.
    composition_ = e.edit.text;
  } else if (e.type == SDL_TEXTEDITING_EXT && e.editExt.text) {
    composition_ = e.editExt.text;
  }
}

}  // namespace bungeo::sdl
