// Starts the game: in a window, or headless for scripts, tests and replays.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "build_settings.h"
#include "core/save_transfer.h"
#include "core/state_dump.h"
#include "engine/storage.h"
#include "game/definition.h"
#include "platform/headless/host.h"
#include "platform/sdl/save_folder.h"
#include "platform/sdl/window.h"

namespace {

// Options as parsed, before any is acted on. An empty string means the option was not given, apart
// from board, which starts from the build's setting. A headless run uses script, save_dir, seed
// and drop_draws alone; a transfer uses save_dir and the two save paths.
struct Args {
  bool headless = false;
  bool placeholder_ads = false;
  bool drop_draws = false;
  bool reduced_motion = false;
  bool back_button = false;
  std::string script;
  std::string save_dir;
  // Optional, so that a given seed of 0 differs from no seed.
  std::optional<uint64_t> seed;
  std::string screenshot;
  long long screenshot_frame = 120;
  std::string record;
  std::string events;
  std::string record_dumps;
  std::string export_save;
  std::string import_save;
  std::string board = bungeo::settings::kBoardUrl;
  std::string board_name;
};

// Goes to stderr, leaving stdout to script output and exports. There is no help option: --help is
// unknown to the parser, which fails and brings main here.
void usage() {
  std::cerr << "usage: bungeo [--headless [--script FILE|-] [--drop-draws]] [--save-dir DIR] [--seed N]\n"
               "              [--screenshot FILE [--screenshot-frame N]] [--record FILE]\n"
               "              [--export-save FILE|-] [--import-save FILE]\n"
               "  --export-save FILE   write both save files, checked, into one file (- for stdout) and exit\n"
               "  --import-save FILE   replace the saves with an exported file (the current ones are kept as\n"
               "                       bread.ini.before-import and bread_backup.ini.before-import) and exit\n"
               "  --reduced-motion     softer flashes: at most 3 a second, at most 0.3 alpha (also when the\n"
               "                       desktop turns animations off)\n"
               "  --board URL          the online leaderboards at this address (bungeo-board); sign-in asks the\n"
               "                       player's nickname, which --board-name NAME gives beforehand instead\n"
               "                       (1 to 12 Hangul, Latin letters or digits)\n"
               "  --back-button        an on-screen back button (for devices without a back key)\n"
               "  --placeholder-ads    (developers) a placeholder banner and interstitial card, to try the ad flows\n"
               "  --record FILE        write the game, as it is played in the window, as a headless script\n"
               "  --events FILE        (tests) synthetic device events for the window\n"
               "  --record-dumps FILE  (tests) the window's dump and draws every 60 frames, as JSON lines\n"
               "  --drop-draws         (headless) draw nothing, as the window's skipped frames (measurements)\n";
}

// Tries each argument as a switch first, then as an option with a value, writing through the
// member pointers of the tables. Returns false on an unknown option or a missing value; a
// malformed number throws from stoll or stoull, which main catches. A repeated option keeps its
// last value.
bool parse_args(int argc, char** argv, Args& a) {
  // The options that take a text, and the field each fills.
  static constexpr std::pair<const char*, std::string Args::*> kTexts[] = {{"--script", &Args::script},
                                                                           {"--save-dir", &Args::save_dir},
                                                                           {"--screenshot", &Args::screenshot},
                                                                           {"--record", &Args::record},
                                                                           {"--events", &Args::events},
                                                                           {"--record-dumps", &Args::record_dumps},
                                                                           {"--export-save", &Args::export_save},
                                                                           {"--import-save", &Args::import_save},
                                                                           {"--board", &Args::board},
                                                                           {"--board-name", &Args::board_name}};
  // The options that stand alone, and the switch each sets.
  static constexpr std::pair<const char*, bool Args::*> kSwitches[] = {{"--headless", &Args::headless},
                                                                       {"--placeholder-ads", &Args::placeholder_ads},
                                                                       {"--drop-draws", &Args::drop_draws},
                                                                       {"--reduced-motion", &Args::reduced_motion},
                                                                       {"--back-button", &Args::back_button}};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bool is_switch = false;
    for (const auto& [name, field] : kSwitches)
      if (arg == name) a.*field = true, is_switch = true;
    if (is_switch) continue;
    // Anything that is not a switch needs a value, so a trailing --seed fails here. The next
    // argument is taken as it stands: --script --headless names a script called --headless and
    // leaves the switch off.
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    bool known = false;
    for (const auto& [name, field] : kTexts)
      if (arg == name) a.*field = v, known = true;
    if (known) continue;
    if (arg == "--screenshot-frame")
      a.screenshot_frame = std::stoll(v);
    else if (arg == "--seed")
      a.seed = std::stoull(v);
    else
      return false;
  }
  return true;
}

// Beside the binary in the build tree, or in the installed share folder.
std::string find_assets() {
  // The error code keeps a failed lookup from throwing; an unreadable link gives an empty path,
  // and the build-tree folder is then relative to the working directory.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (const auto& dir : {exe / "assets", exe / BUNGEO_INSTALLED_ASSETS})
    if (std::filesystem::exists(dir / "sprites.json", ec)) return dir.string();
  // Neither folder holds sprites.json: the build-tree path is returned unchecked, and loading has
  // to deal with it.
  return (exe / "assets").string();
}

int run_headless(const Args& a, const std::string& assets) {
  std::string text;
  // Standard input is read to its end before the game starts, so a script typed or piped in runs
  // only once its writer closes it.
  if (a.script.empty() || a.script == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
  } else {
    std::ifstream in(a.script, std::ios::binary);
    if (!in) {
      std::cerr << "bungeo: cannot read script " << a.script << "\n";
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  // A folder of the player's own is held for the whole run, as the window holds its own; the
  // fresh temporary folder of a run without one is nobody else's.
  bungeo::FolderLock lock;
  if (!a.save_dir.empty()) {
    std::string error;
    // Taken before the clean-up, which could otherwise remove a temporary file another running
    // game is about to use. The lock object outlives the host below, being declared first.
    if (!lock.acquire(a.save_dir, error)) {
      std::cerr << "bungeo: " << error << "\n";
      return 1;
    }
    bungeo::remove_stale_temps(a.save_dir);
  }
  bungeo::headless::HostOptions options;
  options.assets_dir = assets;
  options.save_dir = a.save_dir;
  options.seed = a.seed;
  options.drop_draws = a.drop_draws;
  bungeo::headless::Host host(bungeo::game_definition(), options);
  host.global_fields = bungeo::describe_global;
  return host.run_script(text, std::cout, std::cerr);
}

// --export-save and --import-save, on the folder the game would play from. An export reads what
// the game last saved, also while one plays; an import needs the folder to itself.
int transfer_saves(const Args& a) {
  std::string error;
  std::string dir = a.save_dir;
  // The assignment inside the condition asks for the default folder only when --save-dir is
  // absent; if that comes back empty too, error holds the reason.
  if (dir.empty() && (dir = bungeo::sdl::default_save_dir(error)).empty()) {
    std::cerr << "bungeo: " << error << "\n";
    return 1;
  }
  // With both options given the export wins and the import is not done.
  if (!a.export_save.empty()) {
    std::string text;
    if (!bungeo::export_saves(dir, text, error)) {
      std::cerr << "bungeo: 저장을 내보내지 못했어요: " << error << "\n";
      return 1;
    }
    if (a.export_save == "-") {
      std::cout << text;
      // The flush forces buffered text out, so a full disk shows as exit code 1 and not as
      // success.
      return std::cout.flush() ? 0 : 1;
    }
    error = bungeo::write_file_atomic(a.export_save, text);
    if (!error.empty()) {
      std::cerr << "bungeo: 저장을 내보내지 못했어요: " << a.export_save << ": " << error << "\n";
      return 1;
    }
    std::cerr << "bungeo: 저장을 내보냈어요: " << a.export_save << "\n";
    return 0;
  }
  std::string text;
  // Read before the lock is taken, so an unreadable file fails without touching the save folder.
  if (!bungeo::read_transfer_file(a.import_save, text, error)) {
    std::cerr << "bungeo: 저장을 불러오지 못했어요: " << error << "\n";
    return 1;
  }
  bungeo::FolderLock lock;
  // Held until the function returns, so it covers the whole import.
  if (!lock.acquire(dir, error)) {
    std::cerr << "bungeo: " << error << "\n";
    return 1;
  }
  const bungeo::ImportResult r = bungeo::import_saves(dir, text);
  std::string message = r.message;
  // Each '#' in the message prints as a space: "a#b" comes out as "a b".
  for (char& c : message)
    if (c == '#') c = ' ';
  std::cerr << "bungeo: " << message << " (" << r.detail << ")\n";
  return r.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  // Covers parsing alone: a bad number such as --seed abc, or one out of range, ends in the usage
  // text and 2 like any other wrong option.
  try {
    if (!parse_args(argc, argv, args)) {
      usage();
      return 2;
    }
  } catch (const std::exception&) {
    usage();
    return 2;
  }
  // Comes before the assets and the mode choice, so a transfer needs no assets and wins over
  // --headless.
  if (!args.export_save.empty() || !args.import_save.empty()) return transfer_saves(args);
  const std::string assets = find_assets();
  if (args.headless) return run_headless(args, assets);
  bungeo::sdl::WindowOptions w;
  w.assets_dir = assets;
  w.save_dir = args.save_dir;
  w.seed = args.seed;
  w.screenshot_path = args.screenshot;
  w.screenshot_frame = args.screenshot_frame;
  w.record_path = args.record;
  w.events_path = args.events;
  w.placeholder_ads = args.placeholder_ads;
  w.reduced_motion = args.reduced_motion;
  w.back_button = args.back_button;
  w.board_url = args.board;
  w.board_name = args.board_name;
  // For the replay test: what the window's game was every 60 frames, as the headless dump (without
  // the platform calls, which the window does not record) and draws print it.
  bungeo::headless::RecordingTarget tap;
  // These and the tap stay in main's scope because the window options hold a pointer and a lambda
  // with references to them; they must live until run_window returns.
  bungeo::SpriteBank names;
  std::vector<bungeo::FontInfo> fonts;
  std::ofstream dumps;
  if (!args.record_dumps.empty()) {
    std::string error;
    dumps.open(args.record_dumps, std::ios::binary | std::ios::trunc);
    // Everything the dump needs is loaded before the window opens, and a failure ends the run with
    // 2. When only the file failed to open, error is empty and the message ends after the path.
    if (!dumps || !names.load(assets, error) || !bungeo::load_font_list(assets, fonts, error)) {
      std::cerr << "bungeo: cannot write " << args.record_dumps << " " << error << "\n";
      return 2;
    }
    tap.set_fonts(&fonts);
    w.draw_tap = &tap;
    w.after_frame = [&](bungeo::World& world) {
      // Frames 60 and 120 pass; 61 to 119 write nothing.
      if (world.frame_number() % 60 != 0) return;
      nlohmann::json line = {{"dump", bungeo::headless::state_json(world, bungeo::describe_global, "o_sys")},
                             {"draws", bungeo::headless::draws_json(tap, names, fonts)}};
      // Each line whole on its way out: a test reads the file while the game plays (the page's
      // dumps in its in-memory folder).
      dumps << line.dump() << "\n" << std::flush;
    };
  }
  return bungeo::sdl::run_window(bungeo::game_definition(), w);
}
