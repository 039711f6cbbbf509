/*
 * Records what the game asks of its canvas and services instead of carrying it out. Draws become
 * entries in calls_, service calls become lines of text in a log, and replies come from what was
 * queued beforehand or from answer().
 */
#include "platform/headless/recording.h"

#include "engine/reals.h"

namespace bungeo::headless {

// Built in place: a whole call moved in and its temporary destroyed cost more than the draw.
void RecordingTarget::sprite(const SpriteDraw& d) {
  Call& c = calls_.emplace_back();
  c.type = Call::Type::kSprite;
  c.sprite = d;
}
void RecordingTarget::text(const TextDraw& d) {
  Call& c = calls_.emplace_back();
  c.type = Call::Type::kText;
  c.text = d;
}
void RecordingTarget::rect(const RectDraw& d) {
  Call& c = calls_.emplace_back();
  c.type = Call::Type::kRect;
  c.rect = d;
}

// Without a font rasteriser, a text is as wide as its characters at about 0.9 of the font size
// for Korean syllables and 0.55 for the rest.
double RecordingTarget::text_width(int font, const std::string& text) {
  // An unknown font index, or no font list at all, falls back to size 24.
  const double size = fonts_ && font >= 0 && font < static_cast<int>(fonts_->size()) ? (*fonts_)[font].size : 24;
  double width = 0, best = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      best = std::max(best, width);
      width = 0;
      ++i;
      continue;
    }
    // The lead byte of a UTF-8 character gives its length, which takes i to the next lead byte.
    // Three bytes or more count as wide: at size 20 a Korean syllable adds 18 and a Latin letter
    // 11.
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += size * (len >= 3 ? 0.9 : 0.55);
    i += len;
  }
  // The last line has no newline after it to compare it, so it is compared here.
  return std::max(best, width);
}

void RecordingAudio::play(const std::string& sound, bool loop) {
  log_.add((loop ? "music.play " : "sound.play ") + sound);
  // Only looping sounds are remembered as playing; a single sound leaves just its log line.
  if (loop) looping_.insert(sound);
}

void RecordingAudio::stop(const std::string& sound) {
  log_.add("sound.stop " + sound);
  looping_.erase(sound);
}

// All three kinds of dialog share one id counter and one queue, so answers follow the order of
// opening, whatever the kind.
int RecordingDialogs::question(const std::string& text) {
  const int id = next_id_++;
  open_.push_back(id);
  log_.add("dialog.question " + std::to_string(id) + " " + text);
  return id;
}

int RecordingDialogs::message(const std::string& text) {
  const int id = next_id_++;
  open_.push_back(id);
  log_.add("dialog.message " + std::to_string(id) + " " + text);
  return id;
}

int RecordingDialogs::text_input(const std::string& prompt, const std::string& initial) {
  const int id = next_id_++;
  open_.push_back(id);
  log_.add("dialog.text " + std::to_string(id) + " " + prompt + (initial.empty() ? "" : " [" + initial + "]"));
  return id;
}

std::optional<std::string> RecordingDialogs::blocking_text_input(const std::string& prompt,
                                                                 const std::string& initial) {
  log_.add("dialog.blocking " + prompt + (initial.empty() ? "" : " [" + initial + "]"));
  // Cannot wait for a later answer: the reply must have been queued before the call, and an empty
  // queue gives no text.
  if (blocking_.empty()) return std::nullopt;
  std::string t = blocking_.front();
  blocking_.pop_front();
  return t;
}

bool RecordingDialogs::answer(bool ok, const std::string& text) {
  if (open_.empty()) return false;
  answers_.push_back({open_.front(), ok, text});
  open_.pop_front();
  return true;
}

void RecordingAds::init(const std::string& unit, const std::string& app) { log_.add("ads.init " + unit + " " + app); }

void RecordingAds::add_banner(const std::string& unit, int size_type) {
  log_.add("ads.banner " + unit + " " + std::to_string(size_type));
}

void RecordingAds::add_banner_at(const std::string& unit, int size_type, double x, double y) {
  log_.add("ads.banner_at " + unit + " " + std::to_string(size_type) + " " + exact_text(x) + " " + exact_text(y));
}

void RecordingGames::post_score(const std::string& board, double score) {
  log_.add("lb.post " + board + " " + exact_text(score));
}

std::optional<BoardTicket> RecordingGames::take_ticket(const std::string& game) {
  auto it = tickets.find(game);
  if (it == tickets.end()) return std::nullopt;
  // Copied before the erase destroys it. Each ticket is handed out once; the next request finds
  // none until another is set.
  BoardTicket t = it->second;
  tickets.erase(it);
  return t;
}

void RecordingGames::submit_verified(const std::string& board, double score, const BoardTicket& ticket,
                                     const std::string& inputs) {
  log_.add("lb.submit " + board + " " + exact_text(score) + " " + ticket.id + " " + inputs);
}

int RecordingGames::read_board(const std::string& board) {
  log_.add("lb.read " + board);
  // The entry must hold the id that is returned, so the counter moves only afterwards.
  reads.emplace_back(next_read_, board);
  return next_read_++;
}

void record_storage_errors(Storage& storage, CallLog& log) {
  // The callback keeps a reference, so the log must outlive the storage's use of it; Host declares
  // log_ before storage_, which destroys it later.
  storage.on_error = [&log](const std::string& file, const std::string& cause) {
    log.add("storage.error " + file + " " + cause);
  };
}

}  // namespace bungeo::headless
