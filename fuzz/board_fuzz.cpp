// The leaderboard server's request decoding under libFuzzer: a body as it arrives, checked for
// UTF-8, parsed as JSON, its nickname normalised and its mini-game inputs checked (the fishing catches
// drawn again from the seed, the contest's presses against a hand's limits; no replay is started).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "accounts.h"
#include "replay.h"
#include "verify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (!board::valid_utf8(body)) return 0;
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return 0;
  if (j.contains("nickname") && j["nickname"].is_string()) {
    std::string why;
    const auto nick = board::normalise_nickname(j["nickname"].get<std::string>(), &why);
    if (nick && (nick->empty() || !board::valid_utf8(*nick))) __builtin_trap();
  }
  if (j.contains("inputs")) {
    std::vector<long long> frames;
    (void)board::contest_input_error(j["inputs"], &frames);
    board::ProcessVerifier v("/nonexistent", 1);
    // The server takes the seed from its own ticket; here any unsigned number in the body stands for
    // it, and anything else (a string, a negative) for a ticket's seed of 1.
    const uint64_t seed = j.contains("seed") && j["seed"].is_number_unsigned() ? j["seed"].get<uint64_t>() : 1;
    const board::Verdict f = v.fishing(seed, j["inputs"]);
    if (f.ok && f.score < 0) __builtin_trap();
  }
  return 0;
}
