// The headless script reader under libFuzzer: any text parses to commands or to an error naming a
// line of the text, without a crash, a hang or a sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = bungeo::headless::parse_script(text);
  long long lines = 1;
  for (char c : text) lines += c == '\n';
  if (const auto* error = std::get_if<bungeo::headless::ScriptError>(&parsed)) {
    if (error->line < 1 || error->line > lines || error->message.empty()) {
      std::fprintf(stderr, "script_fuzz: error at line %d of %lld: %s\n", error->line, lines, error->message.c_str());
      std::abort();
    }
  } else {
    int last = 0;
    for (const auto& c : std::get<std::vector<bungeo::headless::Command>>(parsed)) {
      if (c.line < last || c.line > lines) {
        std::fprintf(stderr, "script_fuzz: a command at line %d after line %d of %lld\n", c.line, last, lines);
        std::abort();
      }
      last = c.line;
    }
  }
  return 0;
}
