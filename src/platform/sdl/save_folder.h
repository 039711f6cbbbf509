#pragma once
// Where the desktop keeps the save files when no --save-dir is given: SDL's per-user folder.
#include <string>

namespace bungeo::sdl {

// The folder, without a trailing slash; empty with the cause when the system has none.
std::string default_save_dir(std::string& error);

}  // namespace bungeo::sdl
