// The window's event-file reader (the device events a replayed window game is driven by) under
// libFuzzer: any text loads or is refused with a message, without a crash, a hang or a
// sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/event_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bungeo::sdl::EventScript script;
  std::string error;
  if (!script.parse(text, error) && error.empty()) {
    std::fprintf(stderr, "events_fuzz: refused without a message\n");
    std::abort();
  }
  return 0;
}
