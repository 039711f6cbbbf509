#pragma once
// The page's side of the browser build (web_page.cpp; emscripten builds only).
#include <string>

namespace bungeo::sdl {

// After each present: the page hears of the room shown when it changes (Module.onRoomShown), so
// that it can tell when the play room first shows (tools/web/measure.cjs), and keeps the number of
// the game's frame shown (Module.gameFrame: tests pace their input by it).
void web_presented(const std::string& room, long long frame);

// Between frames: waits for the browser's next animation frame (at most 100 ms, as a hidden tab
// gets none), so that each frame is drawn when the browser is about to show the page and the
// browser gets its turn to show it, to handle input and to composite.
void web_wait_for_display();

// The page downloads most pictures and the fonts' fuller cuts while the game already runs
// (src/platform/web/page.js), writing each into the assets folder when it has come. Whether `path` has
// come; and waiting for it: the page is asked to fetch it first and shows its loading bar
// meanwhile, the frame standing still. The page writes an empty file for one it could not get.
bool web_file_arrived(const std::string& path);
void web_wait_for_file(const std::string& path);
// How many times the game has waited for a file so far (the frame that waited came late for it).
unsigned long web_files_waited();

// The game ended by its own rules (main is about to return): the page offers a restart.
void web_game_ended(int exit_code);

}  // namespace bungeo::sdl
