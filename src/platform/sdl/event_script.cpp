/*
 * Reads a text script of timed input and replays it as SDL events. parse() checks each line and
 * keeps the events sorted by frame; push_due() then walks that list once, with next_ marking the
 * first event not yet pushed. Because parse() rejects unknown operations and key names, push_due()
 * can treat its last branches as the one case left. It must be called with frame numbers that do
 * not go back, since pushed events are not repeated.
 */
#include "platform/sdl/event_script.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/quoted.h"

namespace bungeo::sdl {

namespace {
// A typed text in quotes carries blanks at its ends exactly; one without is taken as it stands.
bool typed(std::string& text) {
  // Only a leading quote asks for unquoting; if that fails the text stays as it was and the line
  // is refused.
  if (text.empty() || text.front() != '"') return true;
  auto unquoted = unquote_text(text);
  if (unquoted) text = std::move(*unquoted);
  return unquoted.has_value();
}
}  // namespace

bool EventScript::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the event file " + path;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, error);
}

bool EventScript::parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream in(text);
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    std::istringstream words(line);
    Event e;
    // A line without a number is accepted only when blank or a # comment. The file is read in
    // binary, so a carriage return may remain and counts as blank.
    if (!(words >> e.frame)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
      error = "event file line " + std::to_string(line_no) + ": no frame number";
      return false;
    }
    // With the operation missing, op stays empty, matches no branch below and makes the line
    // malformed.
    words >> e.op;
    // text and drop take the rest of the line, inner blanks included. A text must also leave room
    // for the closing zero in SDL's 32-byte buffer: ten Korean syllables, 30 bytes in UTF-8, fit,
    // eleven do not.
    bool ok = true;
    if (e.op == "press" || e.op == "move" || e.op == "release")
      ok = static_cast<bool>(words >> e.x >> e.y);
    else if (e.op == "key")
      ok = (words >> e.arg) && (e.arg == "back" || e.arg == "shift" || e.arg == "enter" || e.arg == "escape");
    else if (e.op == "text")
      ok = static_cast<bool>(std::getline(words >> std::ws, e.arg)) && typed(e.arg) &&
           e.arg.size() < SDL_TEXTINPUTEVENT_TEXT_SIZE;
    else if (e.op == "drop")
      ok = static_cast<bool>(std::getline(words >> std::ws, e.arg)) && !e.arg.empty();
    else
      ok = e.op == "close" || e.op == "minimize" || e.op == "restore";
    if (!ok) {
      error = "event file line " + std::to_string(line_no) + ": malformed: " + line;
      return false;
    }
    events_.push_back(e);
  }
  // Lines may come in any order, but those of one frame keep theirs, so a press stays ahead of its
  // release.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return true;
}

void EventScript::push_due(long long frame, const std::function<std::pair<int, int>(double, double)>& to_window) {
  // Testing for <= also delivers events whose frame number was skipped: a call for 12 after one
  // for 9 pushes those of 10 and 11 too.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const Event& e = events_[next_];
    SDL_Event ev{};
    if (e.op == "press" || e.op == "release") {
      // Mapped when pushed, not when loaded, so the point follows the mapping in force at that
      // moment.
      const auto [wx, wy] = to_window(e.x, e.y);
      ev.type = e.op == "press" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = e.op == "press" ? SDL_PRESSED : SDL_RELEASED;
      ev.button.clicks = 1;
      ev.button.x = wx, ev.button.y = wy;
      SDL_PushEvent(&ev);
    } else if (e.op == "move") {
      const auto [wx, wy] = to_window(e.x, e.y);
      ev.type = SDL_MOUSEMOTION;
      ev.motion.x = wx, ev.motion.y = wy;
      SDL_PushEvent(&ev);
    } else if (e.op == "key") {
      const SDL_Scancode sc = e.arg == "back"    ? SDL_SCANCODE_BACKSPACE
                              : e.arg == "shift" ? SDL_SCANCODE_LSHIFT
                              : e.arg == "enter" ? SDL_SCANCODE_RETURN
                                                 : SDL_SCANCODE_ESCAPE;
      // Both halves are queued together, so the key is never held across frames; the event is
      // rebuilt to carry nothing over.
      for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        ev = SDL_Event{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.scancode = sc;
        ev.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        SDL_PushEvent(&ev);
      }
    } else if (e.op == "text") {
      ev.type = SDL_TEXTINPUT;
      // The event was zeroed and its last byte is not written, so the text stays terminated.
      std::strncpy(ev.text.text, e.arg.c_str(), sizeof ev.text.text - 1);
      SDL_PushEvent(&ev);
    } else if (e.op == "drop") {
      // What the desktop sends when a file is dropped on the window; the window frees the name.
      ev.type = SDL_DROPFILE;
      // The copy comes from SDL's allocator because the receiver releases it with SDL_free.
      ev.drop.file = SDL_strdup(e.arg.c_str());
      SDL_PushEvent(&ev);
    } else if (e.op == "minimize" || e.op == "restore") {
      // What the window manager says when the player minimises the window and brings it back.
      ev.type = SDL_WINDOWEVENT;
      ev.window.event = e.op == "minimize" ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
      SDL_PushEvent(&ev);
    } else {
      // Only close is left here.
      ev.type = SDL_QUIT;
      SDL_PushEvent(&ev);
    }
  }
}

}  // namespace bungeo::sdl
