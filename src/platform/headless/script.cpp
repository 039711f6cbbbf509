/*
 * Turns the text of an automation script into a list of commands, in the order of their lines,
 * without running any of them. Each line is cut into words: the first picks the branch, and the
 * branch checks the rest and fills one Command. Where an argument is free text, the branch goes
 * back to the raw line, because cutting into words loses the blanks. The first line that cannot be
 * read ends the parse, and the caller gets its ScriptError in place of the commands before it.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <sstream>

#include "engine/quoted.h"
#include "engine/reals.h"

namespace bungeo::headless {

namespace {
// Runs of blanks vanish here, so the words serve for counting and matching, not for texts whose
// spacing matters.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the first `skip` words, as typed.
std::string rest_after(const std::string& line, int skip) {
  // Each round steps over blanks, then over one word. With skip 2, "save a.ini  k=v w" stops first
  // at 4, then at 10, and the text from 12 on, "k=v w", is returned. A line that ends with a
  // skipped word gives an empty text.
  size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? "" : line.substr(pos);
}

// A save line names a file of the save folder, never a path out of it.
bool save_file_name(const std::string& f) {
  return !f.empty() && f != "." && f != ".." && f.find('/') == std::string::npos && f.find('\\') == std::string::npos;
}

// A typed text: between quotes when it is written that way (which carries any text exactly),
// else the rest of the line from its first non-blank character, as older scripts wrote it.
bool typed_text(const std::string& rest, std::string& out) {
  // A leading quote commits the text to the quoted form: if unquote_text refuses it, the line
  // fails and is not taken as typed.
  if (rest.empty() || rest.front() != '"') {
    out = rest;
    return true;
  }
  auto text = unquote_text(rest);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// The comma sets `out` first and then returns true; for other words `out` stays as it was.
bool on_off(const std::string& w, bool& out) {
  if (w == "on") return out = true, true;
  if (w == "off") return out = false, true;
  return false;
}
}  // namespace

std::variant<std::vector<Command>, ScriptError> parse_script(std::string_view text) {
  std::vector<Command> out;
  int line_no = 0;
  size_t pos = 0;
  // With `<=`, an empty text or one that ends in a newline still gets a last, empty line. For
  // "quit\n" the second pass starts at 5, the size of the text, finds no words and breaks.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    // The words would drop a '\r' as a blank, but rest_after would carry it into a text or a saved
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto w = words(line);
    // Only a '#' that starts the first word makes a comment; further along it is ordinary text.
    // Skipped lines still count in line_no.
    if (w.empty() || w[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](std::string why) { return ScriptError{line_no, why.append(": \"").append(line).append("\"")}; };
    Command c{};
    c.line = line_no;
    const std::string& op = w[0];
    // The count includes the command word itself, so a command without arguments needs 1 and a
    // point needs 3.
    auto need = [&](size_t n) { return w.size() == n; };
    auto point = [&](Command::Type t) -> bool {
      if (!need(3) || !parse_real(w[1], c.x) || !parse_real(w[2], c.y)) return false;
      c.type = t;
      return true;
    };
    if (op == "frames") {
      long long n = -1;
      // The end pointer must reach the end of the word, so "12x" is refused. A number too large
      // for long long leaves n at its starting -1 and falls to the n < 0 test; 0 is accepted.
      if (!need(2) || std::from_chars(w[1].data(), w[1].data() + w[1].size(), n).ptr != w[1].data() + w[1].size() ||
          n < 0)
        return fail("frames needs one whole number of frames");
      c.type = Command::Type::kFrames;
      c.count = n;
    } else if (op == "press") {
      if (!point(Command::Type::kPress)) return fail("press needs X Y");
    } else if (op == "move") {
      if (!point(Command::Type::kMove)) return fail("move needs X Y");
    } else if (op == "tap") {
      if (!point(Command::Type::kTap)) return fail("tap needs X Y");
    } else if (op == "release") {
      if (!need(1)) return fail("release takes nothing");
      c.type = Command::Type::kRelease;
    } else if (op == "key") {
      if (need(2) && w[1] == "back")
        c.type = Command::Type::kKeyBack;
      else if (need(2) && w[1] == "shift")
        c.type = Command::Type::kKeyShift;
      else
        return fail("key needs back or shift");
    } else if (op == "answer") {
      if (need(2) && w[1] == "yes")
        c.type = Command::Type::kAnswerYes;
      else if (need(2) && w[1] == "no")
        c.type = Command::Type::kAnswerNo;
      else if (need(2) && w[1] == "ok")
        c.type = Command::Type::kAnswerOk;
      else if (w.size() >= 2 && w[1] == "text") {
        // Any number of words may follow, and none at all gives an empty answer.
        c.type = Command::Type::kAnswerText;
        if (!typed_text(rest_after(line, 2), c.text)) return fail("answer text needs T or a \"quoted text\"");
      } else
        return fail("answer needs yes, no, ok or text T");
    } else if (op == "blocking") {
      c.type = Command::Type::kBlocking;
      if (!typed_text(rest_after(line, 1), c.text)) return fail("blocking needs T or a \"quoted text\"");
    } else if (op == "network" || op == "ad-ready" || op == "signed-in") {
      if (!need(2) || !on_off(w[1], c.on)) return fail(op + " needs on or off");
      c.type = op == "network"    ? Command::Type::kNetwork
               : op == "ad-ready" ? Command::Type::kAdReady
                                  : Command::Type::kSignedIn;
    } else if (op == "clock") {
      // "+1.5" puts 1.5 into c.x. The length test refuses a lone "+", and the last test refuses a
      // minus sign after the plus.
      if (!need(2) || w[1].size() < 2 || w[1][0] != '+' || !parse_real(w[1].substr(1), c.x) || c.x < 0)
        return fail("clock needs +S, seconds forward");
      c.type = Command::Type::kClock;
    } else if (op == "suspend" || op == "resume") {
      if (!need(1)) return fail(op + " takes nothing");
      c.type = op == "suspend" ? Command::Type::kSuspend : Command::Type::kResume;
    } else if (op == "fill") {
      if (!need(1)) return fail("fill takes nothing");
      c.type = Command::Type::kFill;
    } else if (op == "dump" || op == "draws" || op == "quit") {
      if (!need(1)) return fail(op + " takes nothing");
      c.type = op == "dump" ? Command::Type::kDump : op == "draws" ? Command::Type::kDraws : Command::Type::kQuit;
    } else if (op == "ticket") {
      // ticket GAME ID [SEED]: the online board's ticket for the mini-game has arrived.
      const bool seeded = w.size() == 4;
      // SEED is optional, and c.seed stays 0 without it. The words are counted first, so w[1] and
      // w[3] are read only when they exist.
      if ((w.size() != 3 && !seeded) || (w[1] != "contest" && w[1] != "fishing") ||
          (seeded && std::from_chars(w[3].data(), w[3].data() + w[3].size(), c.seed).ptr != w[3].data() + w[3].size()))
        return fail("ticket needs contest|fishing ID [SEED]");
      c.type = Command::Type::kTicket;
      c.text = w[1];
      c.key = w[2];
    } else if (op == "seed") {
      // The reference holds a temporary string, which lives as long as n does. A wrong number of
      // words makes it empty, and the next test refuses that.
      const std::string& n = need(2) ? w[1] : std::string();
      if (n.empty() || std::from_chars(n.data(), n.data() + n.size(), c.seed).ptr != n.data() + n.size())
        return fail("seed needs one whole number");
      c.type = Command::Type::kSeed;
    } else if (op == "save") {
      // save FILE [SECTION] KEY=VALUE; the value is the rest of the line, as typed.
      const bool has_section = w.size() >= 3 && w[2].size() >= 2 && w[2].front() == '[' && w[2].back() == ']';
      // "save a.ini [opts] name=Kim Lee" skips three words and leaves "name=Kim Lee"; without a
      // section two are skipped and the section becomes "sys".
      const std::string entry = rest_after(line, has_section ? 3 : 2);
      const size_t eq = entry.find('=');
      // The first '=' splits the entry, so a value may hold more of them, or be empty. A blank
      // before it is refused, which also catches a section name with a blank in it. With no blank
      // at all, npos is larger than eq and the test passes.
      if (w.size() < 3 || !save_file_name(w[1]) || eq == std::string::npos || eq == 0 ||
          entry.find_first_of(" \t") < eq)
        return fail("save needs FILE [SECTION] KEY=VALUE, FILE a plain file name");
      c.type = Command::Type::kSave;
      c.file = w[1];
      c.section = has_section ? w[2].substr(1, w[2].size() - 2) : "sys";
      c.key = entry.substr(0, eq);
      c.text = entry.substr(eq + 1);
    } else if (op == "entities") {
      // The kind name is passed on unchecked.
      if (!need(2)) return fail("entities needs one kind name");
      c.type = Command::Type::kEntities;
      c.text = w[1];
    } else {
      return fail("unknown command '" + op + "'");
    }
    out.push_back(std::move(c));
    if (end == text.size()) break;
  }
  return out;
}

}  // namespace bungeo::headless
