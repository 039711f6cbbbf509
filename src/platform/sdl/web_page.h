#pragma once
// The page's side of the browser build (web_page.cpp; emscripten builds only).

namespace bungeo::sdl {

// The game ended by its own rules (main is about to return): the page offers a restart.
void web_game_ended(int exit_code);

}  // namespace bungeo::sdl
