// The save probes, for tools/save_probe.sh: how often progress is lost when the game is killed
// mid-play, or when its files come back cut or with flipped bits.
//   bungeo_save_probe kill N          N runs of a game killed with SIGKILL at a random moment,
//                                     each started from the files the last one left
//   bungeo_save_probe damage FLIPS    every prefix of each file, and FLIPS random bit flips of the
//                                     main file, the backup and both, in each starting state
// Lost: a start reads a saved value lower than it was saved, or flags an unedited save as edited.
// Prints one line of counts per probe; the exit code is 0 (the counts are the result).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/economy.h"
#include "core/game_state.h"
#include "core/kinds.h"
#include "core/save.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "sim_files.h"

namespace bungeo::test {
namespace {

constexpr const char* kLevels[] = {"bread", "mp", "alba", "ch", "s0", "s1", "s2", "s3", "s4", "skin"};

double field(const Global& g, std::string_view key) { return g.*(find_saved_field(key)->member); }

// Random play as the soak test plays: taps on the field and on whatever is on screen.
void play(GameWorld& game, std::mt19937_64& rng, long long frames) {
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
  for (long long f = 0; f < frames && !game.host.ended();) {
    if (pick(3) == 0) {
      game.host.tap(pick(481), pick(851));
    } else {
      std::vector<Entity*> things;
      for (KindId k = kind::o_menu; k < kind::kCount; ++k)
        if (k != kind::o_start && k != kind::o_p && k != kind::o_human && k != kind::o_e && k != kind::o_blur)
          game.world().each(k, [&](Entity& e) { things.push_back(&e); });
      if (!things.empty()) {
        const Entity* e = things[static_cast<size_t>(pick(static_cast<int>(things.size())))];
        game.host.tap(e->x, e->y);
      }
    }
    const int idle = 1 + pick(12);
    game.host.frames(idle);
    f += idle + 2;
  }
}

void write_state(const std::string& dir, const Global& g, bool with_backup) {
  Storage s(dir);
  for (const char* file : {kMainFile, kBackupFile}) {
    if (std::string(file) == kBackupFile && !with_backup) continue;
    s.open(file);
    for (const SavedField& f : kSavedFields) s.write_real(kSaveSection, std::string(f.key), g.*(f.member));
    s.write_real(kSaveSection, "key", key_formula(g));
    s.close();
  }
}

Global late_game() {
  Global g;
  g.m = ceiling() / 4, g.bread = 54, g.breadmp = 25, g.breadalba = 10, g.breadch = 11;
  g.s_0 = static_cast<double>(arrays0.size() - 1), g.s_1 = static_cast<double>(arrays1.size() - 1);
  g.s_2 = static_cast<double>(arrays2.size() - 1), g.s_3 = static_cast<double>(arrays3.size() - 1);
  g.s_4 = static_cast<double>(arrays4.size() - 1), g.skin = static_cast<double>(arrayskin.size() - 1);
  g.time = 600, g.ck = 50000;
  return g;
}

// kill: a child plays on the folder and reports the levels after each save of the main file that
// went through; the parent kills it, starts a game on what is left and compares.
void probe_kill(int runs) {
  const std::string dir = std::filesystem::temp_directory_path() / ("bungeo-probe-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  write_state(dir, late_game(), true);
  std::mt19937_64 rng(7);
  int lost = 0, flagged = 0, no_report = 0;
  std::map<std::string, double> saved;  // the levels last reported saved
  for (const char* k : kLevels) saved[k] = field(late_game(), k);
  for (int run = 0; run < runs; ++run) {
    // Every tenth run starts over from a fresh save, so that the early game is killed too.
    if (run % 10 == 5) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      for (const char* k : kLevels) saved[k] = 0;
    }
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const uint64_t seed = rng();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::mt19937_64 child_rng(seed);
      GameWorld game(dir, seed);
      const Global& global = game.global;
      game.host.storage().on_call = [&](const std::string& call) {
        if (call != std::string("ini.close ") + kMainFile) return;
        std::string line;
        for (const char* k : kLevels) line += std::to_string(static_cast<long long>(field(global, k))) + " ";
        line += "\n";
        (void)!::write(fds[1], line.data(), line.size());
      };
      for (;;) play(game, child_rng, 1000000);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(50000 + rng() % 400000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::string reports;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) reports.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    // The last whole report line.
    const size_t end = reports.rfind('\n');
    if (end == std::string::npos) {
      ++no_report;
    } else {
      const size_t begin = reports.rfind('\n', end - 1);
      const std::string last = reports.substr(begin == std::string::npos ? 0 : begin + 1, end);
      std::sscanf(last.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &saved["bread"], &saved["mp"],
                  &saved["alba"], &saved["ch"], &saved["s0"], &saved["s1"], &saved["s2"], &saved["s3"], &saved["s4"],
                  &saved["skin"]);
    }
    GameWorld again(dir, 1);
    again.host.frames(61);
    const Global& global = again.global;
    bool lower = false;
    for (const char* k : kLevels) lower |= field(global, k) < saved[k];
    lost += lower || global.cheat == 1;
    flagged += global.cheat == 1;
    for (const char* k : kLevels) saved[k] = field(global, k);
  }
  std::filesystem::remove_all(dir);
  std::printf("kill -9: %d runs, %d lost (%d flagged as edited), %d runs killed before their first save\n", runs, lost,
              flagged, no_report);
}

std::string main_text_of(const SimFiles& fs) { return fs.get("/save/bread.ini").value_or(""); }

// The main file parses: a "sys" section, no NUL byte, and every key the game reads a number.
bool main_parses(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  const IniDocument doc = IniDocument::parse(text);
  if (!doc.has_section(kSaveSection)) return text.empty();
  for (const char* k :
       {"m",  "bread", "mp",    "alba", "ch",   "time",     "ck",        "s0",    "s1",    "s2",    "s3",
        "s4", "skin",  "sound", "url",  "pish", "bestpish", "besttouch", "backh", "skinh", "check", "key"}) {
    double v = 0;
    if (const std::string* t = doc.find(kSaveSection, k); t && !parse_real(*t, v)) return false;
  }
  return true;
}

struct StartRead {
  Global g;
  double cheat = 0;
};
StartRead start(const SimFiles& files) {
  SimFiles fs = files.copy();
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "/save", 1, &fs});
  host.global_fields = describe_global;
  host.start();
  host.frames(61);
  const Global& global = global_of(host.world());
  return {global, global.cheat};
}

// damage: the starting states (early, mid and late game, one spent to 0; backup older, newer or
// missing), each file cut at every length and flipped at random bits.
void probe_damage(int flips) {
  struct State {
    const char* name;
    SimFiles files;
  };
  std::vector<State> states;
  const auto make = [](Global main, std::optional<Global> backup) {
    SimFiles fs;
    Storage s("/save");
    s.set_file_ops(&fs);
    save_quit(s, main);
    save_sound(s, main);
    save_skinh(s, 2);
    s.open(kMainFile);
    for (const char* k : {"url", "pish", "bestpish", "besttouch", "backh", "s3", "s4"})
      s.write_real(kSaveSection, k, field(main, k));
    s.close();
    if (backup) {
      s.open(kBackupFile);
      for (const char* k : {"m", "bread", "mp", "alba", "ch", "time", "ck", "s0", "s1", "s2", "s3", "s4", "skin"})
        s.write_real(kSaveSection, k, field(*backup, k));
      s.write_real(kSaveSection, "key", s_key(*backup));
      s.close();
    }
    return fs;
  };
  Global mid;
  mid.m = 12345.5, mid.bread = 20, mid.breadmp = 9, mid.breadalba = 4, mid.breadch = 3, mid.s_0 = 2, mid.s_1 = 1;
  mid.s_3 = 2, mid.skin = 3, mid.time = 40, mid.ck = 3000, mid.pish = 30, mid.bestpish = 5, mid.besttouch = 80;
  mid.back_h = 2, mid.url = 1, mid.sound = -1;
  Global older = mid;
  older.m = 12000, older.time = 39.75, older.ck = 2950;
  Global newer = mid;
  newer.m = 12400, newer.time = 40.25, newer.ck = 3010;
  Global spent = mid;
  spent.m = 0;
  Global early;
  early.m = 40, early.bread = 1, early.ck = 50, early.time = 1;
  const Global late = late_game();
  states.push_back({"early, older backup", make(early, early)});
  states.push_back({"mid, older backup", make(mid, older)});
  states.push_back({"mid, newer backup", make(mid, newer)});
  states.push_back({"mid, no backup", make(mid, std::nullopt)});
  states.push_back({"spent to 0, older backup", make(spent, older)});
  states.push_back({"late, older backup", make(late, late)});
  std::mt19937_64 rng(11);
  long long runs = 0, lost = 0, flagged = 0, lost_parsing = 0, lost_level = 0;
  for (const State& st : states) {
    const StartRead intact = start(st.files);
    const auto probe = [&](const std::string& main_text, const std::optional<std::string>& backup_text) {
      SimFiles fs;
      fs.put("/save/bread.ini", main_text);
      if (backup_text) fs.put("/save/bread_backup.ini", *backup_text);
      const StartRead got = start(fs);
      bool lower = false, level_lower = false;
      for (const SavedField& f : kSavedFields) lower |= got.g.*(f.member) < intact.g.*(f.member);
      for (const char* k : kLevels) level_lower |= field(got.g, k) < field(intact.g, k);
      lost_level += level_lower;
      ++runs;
      if (lower || got.cheat == 1) {
        ++lost;
        flagged += got.cheat == 1;
        // A main file that parses keeps the rules' reading (missing keys as defaults, then the
        // integrity test), whatever was cut from it.
        lost_parsing += main_parses(main_text_of(fs));
      }
    };
    const std::string main_text = *st.files.get("/save/bread.ini");
    const std::optional<std::string> backup_text = st.files.get("/save/bread_backup.ini");
    for (size_t n = 0; n < main_text.size(); ++n) probe(main_text.substr(0, n), backup_text);
    if (backup_text)
      for (size_t n = 0; n < backup_text->size(); ++n) probe(main_text, backup_text->substr(0, n));
    const auto flip = [&](std::string t) {
      if (t.empty()) return t;
      const size_t at = rng() % t.size();
      t[at] = static_cast<char>(t[at] ^ (1 << (rng() % 8)));
      return t;
    };
    for (int i = 0; i < flips; ++i) {
      probe(flip(main_text), backup_text);
      if (backup_text) {
        probe(main_text, flip(*backup_text));
        probe(flip(main_text), flip(*backup_text));
      }
    }
  }
  std::printf(
      "damage: %lld runs (every prefix of each file and %d bit flips of the main file, the backup and both, in %zu "
      "starting states), %lld lost (%lld flagged as edited); of the lost, %lld with a main file that still parses "
      "(read by the rules: missing keys as defaults, then the integrity test) and %lld with a damaged main file "
      "(read from the backup, up to 10 s older, or as well as it can be when the backup has nothing); %lld runs read "
      "a level lower\n",
      runs, flips, states.size(), lost, flagged, lost_parsing, lost - lost_parsing, lost_level);
}

}  // namespace
}  // namespace bungeo::test

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int n = argc > 2 ? std::atoi(argv[2]) : 100;
  if (mode == "kill") {
    bungeo::test::probe_kill(n);
  } else if (mode == "damage") {
    bungeo::test::probe_damage(n);
  } else {
    std::fprintf(stderr, "usage: bungeo_save_probe kill RUNS | damage FLIPS\n");
    return 2;
  }
  return 0;
}
