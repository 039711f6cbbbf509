#include "engine/reals.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bungeo {

namespace {
std::string group_digits(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string whole_text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}
}  // namespace

std::string money_text(double m) {
  if (!std::isfinite(m)) m = 0;
  const double won = std::floor(m * 100.0);
  std::string digits = whole_text(std::fabs(won));
  std::string out = group_digits(digits);
  return won < 0 ? "-" + out : out;
}

std::string hundreds_text(double m) { return num_text(m) + "00"; }

std::string num_text(double v) {
  if (!std::isfinite(v)) return "0";
  if (v == std::floor(v)) return whole_text(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string exact_text(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

bool parse_real(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > 64) return false;
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string hash_to_newlines(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '#') c = '\n';
  return out;
}

}  // namespace bungeo
