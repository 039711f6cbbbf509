/*
 * Turns untrusted nickname text into one normalised form or a reason for refusal, and makes the
 * random values and token digests. Nicknames are decoded, composed to NFC, measured and then
 * checked character by character, in that order, since the later checks rely on composed text.
 * Random values come straight from the kernel, and a failure there or in hashing throws.
 */
#include "accounts.h"

#include <openssl/evp.h>
#include <sys/random.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <stdexcept>
#include <vector>

namespace board {

namespace {

constexpr int kMaxNickname = 12;

// Conjoining jamo are not listed: NFC has already composed modern ones into syllables. U+3164 is
// left out because it shows as blank.
bool hangul(UChar32 c) {
  if (c >= 0xAC00 && c <= 0xD7A3) return true;       // syllables
  return c >= 0x3131 && c <= 0x318E && c != 0x3164;  // letters of the keyboard, not the filler
}

// Both tests are needed: u_isalpha accepts letters of any script, and the script test alone would
// not require a letter.
bool latin_letter(UChar32 c) {
  UErrorCode err = U_ZERO_ERROR;
  return u_isalpha(c) && uscript_getScript(c, &err) == USCRIPT_LATIN && U_SUCCESS(err);
}

std::string hex(const unsigned char* p, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = kDigits[p[i] >> 4];
    out[2 * i + 1] = kDigits[p[i] & 15];
  }
  return out;
}

void fill_random(unsigned char* p, size_t n) {
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
  // continues until the buffer is full.
  while (n > 0) {
    const ssize_t got = getrandom(p, n, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    p += got;
    n -= static_cast<size_t>(got);
  }
}

}  // namespace

bool valid_utf8(const std::string& s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const int32_t n = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    // U8_NEXT moves i past the sequence it reads and sets c negative if that is ill-formed.
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

std::optional<std::string> normalise_nickname(const std::string& utf8, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Bounds the work before decoding; twelve syllables sent as three jamo each take only 108 bytes.
  if (utf8.size() > 256) return refuse("nickname: at most 12 characters");
  if (!valid_utf8(utf8)) return refuse("nickname: not UTF-8");
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
  if (U_FAILURE(err)) return refuse("nickname: cannot normalise");
  const icu::UnicodeString nick = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), err);
  if (U_FAILURE(err)) return refuse("nickname: cannot normalise");
  // Counts code points after composing, so e plus a combining acute counts as one.
  const int32_t length = nick.countChar32();
  if (length < 1 || length > kMaxNickname) return refuse("nickname: 1 to 12 characters");
  for (int32_t i = 0; i < nick.length(); i = nick.moveIndex32(i, 1)) {
    const UChar32 c = nick.char32At(i);
    // The allow-list below would refuse these too; testing them first gives a more exact reason.
    if (u_iscntrl(c) || u_charType(c) == U_FORMAT_CHAR)
      return refuse("nickname: control, format and direction characters are not allowed");
    if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
      return refuse("nickname: invisible and direction characters are not allowed");
    if (!(hangul(c) || latin_letter(c) || (c >= '0' && c <= '9')))
      return refuse("nickname: only Hangul, Latin letters and digits");
  }
  std::string out;
  nick.toUTF8String(out);
  return out;
}

std::string random_hex(size_t n) {
  std::vector<unsigned char> b(n);
  fill_random(b.data(), n);
  return hex(b.data(), n);
}

uint64_t random_u63() {
  uint64_t v = 0;
  fill_random(reinterpret_cast<unsigned char*>(&v), sizeof v);
  // Dropping one bit keeps the value below 2^63, so it fits a signed 64-bit integer.
  return v >> 1;
}

std::string token_hash(const std::string& token) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(token.data(), token.size(), md, &n, EVP_sha256(), nullptr) != 1) throw std::runtime_error("sha256");
  // SHA-256 sets n to 32, giving 64 lowercase hex digits.
  return hex(md, n);
}

}  // namespace board
