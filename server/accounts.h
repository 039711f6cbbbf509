#pragma once
// Anonymous accounts: the nickname rules, random tokens and what is stored of them.
#include <optional>
#include <string>

namespace board {

// The nickname as stored (NFC), or nullopt with the reason in *why.
std::optional<std::string> normalise_nickname(const std::string& utf8, std::string* why);

bool valid_utf8(const std::string& s);

// n random bytes from the kernel, as lowercase hex.
std::string random_hex(size_t n);
uint64_t random_u63();

// SHA-256 of the token, hex: the only form of a token the store keeps.
std::string token_hash(const std::string& token);

}  // namespace board
