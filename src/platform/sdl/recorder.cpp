/*
 * Builds the script from direct calls to the recorder and from wrappers that report what the inner
 * services returned. Lines gathered during a frame wait in pending_ until frame() runs: it writes
 * the count of earlier frames, then those lines, then counts the current frame. Frames without
 * lines only raise the count, so a quiet stretch takes one line. begin_frame() on the network, ads
 * and games wrappers has to run before each frame, or they go on repeating their first answer.
 */
#include "platform/sdl/recorder.h"

#include "engine/quoted.h"
#include "engine/reals.h"

namespace bungeo::sdl {

void ScriptRecorder::seed(uint64_t seed) {
  out_ << "# Recorded by bungeo --record; replay with: bungeo --headless --script FILE\n";
  out_ << "seed " << seed << "\n";
}

void ScriptRecorder::save(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& value) {
  out_ << "save " << file << " [" << section << "] " << key << "=" << value << "\n";
}

void ScriptRecorder::state(const char* name, bool on, std::optional<bool>& last) {
  // Only changes are written. The stored value starts at the replay's default, so a first
  // network(true) adds nothing and a first network(false) adds "network off".
  if (last == on) return;
  last = on;
  pending_.push_back(std::string(name) + (on ? " on" : " off"));
}

// An answer to the oldest open dialog: a text when one was entered, else yes or no (a message's
// OK is a yes).
void ScriptRecorder::answer(const DialogAnswer& a) {
  if (!a.ok)
    pending_.emplace_back("answer no");
  else if (!a.result.empty())
    pending_.push_back("answer text " + quote_text(a.result));
  else
    pending_.emplace_back("answer yes");
}

void ScriptRecorder::blocking(const std::string& text) { pending_.push_back("blocking " + quote_text(text)); }

// The frames run so far come first: the replay saves after the same frame the window did.
void ScriptRecorder::suspend() {
  flush_frames();
  line("suspend");
}

void ScriptRecorder::resume() {
  flush_frames();
  line("resume");
}

void ScriptRecorder::clock(double seconds) { pending_.push_back("clock +" + exact_text(seconds)); }

void ScriptRecorder::frame(const InputFrame& in) {
  auto point = [](const char* op, double x, double y) {
    return std::string(op) + " " + exact_text(x) + " " + exact_text(y);
  };
  // A press carries its own position and needs no move line; a release carries none and relies on
  // the position written last.
  if (in.pressed) {
    pending_.push_back(point("press", in.x, in.y));
  } else if (in.x != x_ || in.y != y_) {
    pending_.push_back(point("move", in.x, in.y));
  }
  if (in.released) pending_.emplace_back("release");
  if (in.back) pending_.emplace_back("key back");
  if (in.shift) pending_.emplace_back("key shift");
  x_ = in.x, y_ = in.y;
  if (!pending_.empty()) {
    flush_frames();
    for (const auto& l : pending_) line(l);
    pending_.clear();
  }
  // Counted after the flush, so this frame falls into the next count: three idle frames and then a
  // press give "frames 3", the press line, and later a "frames" line that includes the press's own
  // frame.
  ++idle_frames_;
}

void ScriptRecorder::flush_frames() {
  if (idle_frames_ > 0) line("frames " + std::to_string(idle_frames_));
  idle_frames_ = 0;
}

// The destructor calls this as well; a repeated call adds no line, because the count is back at 0.
void ScriptRecorder::finish() {
  flush_frames();
  out_.flush();
}

void ScriptRecorder::line(const std::string& l) { out_ << l << "\n"; }

bool RecordedNetwork::connected() {
  if (!seen_) {
    seen_ = inner_.connected();
    rec_.network(*seen_);
  }
  return *seen_;
}

std::string RecordedAds::interstitial_status() {
  if (!seen_) {
    seen_ = inner_.interstitial_status() == "Ready";
    rec_.ad_ready(*seen_);
  }
  // The replay's stand-in knows two states, so the game sees those two.
  return *seen_ ? "Ready" : "Not ready";
}

bool RecordedGames::signed_in() {
  if (!seen_) {
    seen_ = inner_.signed_in();
    rec_.signed_in(*seen_);
  }
  return *seen_;
}

std::optional<BoardTicket> RecordedGames::take_ticket(const std::string& game) {
  std::optional<BoardTicket> t = inner_.take_ticket(game);
  // Unlike signed_in(), this asks the inner service on every call; a poll that brings no ticket
  // leaves no line.
  if (t) rec_.ticket(game, *t);
  return t;
}

std::optional<std::string> RecordedDialogs::blocking_text_input(const std::string& prompt, const std::string& initial) {
  std::optional<std::string> r = inner_.blocking_text_input(prompt, initial);
  // No value leaves no line, but an empty text that was returned is still recorded.
  if (r) rec_.blocking(*r);
  return r;
}

std::vector<DialogAnswer> RecordedDialogs::take_answers() {
  std::vector<DialogAnswer> answers = inner_.take_answers();
  // The order is kept because each answer line goes to the oldest open dialog.
  for (const DialogAnswer& a : answers) rec_.answer(a);
  return answers;
}

}  // namespace bungeo::sdl
