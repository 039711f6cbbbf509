#include "engine/reals.h"

#include <double-conversion/double-conversion.h>
#include <fast_float/fast_float.h>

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

// The shortest digits that read back to the same double come from double-conversion; the form
// around them is the one saves have always had: fixed or exponent, whichever is shorter (fixed on
// a tie), the exponent signed and at least two digits ("1e+05", "-5e-06", "3.213e+12"). Every
// build writes the same bytes, whatever its standard library.
std::string exact_text(double v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char digits[double_conversion::DoubleToStringConverter::kBase10MaximalLength + 1];
  bool negative = false;
  int length = 0, point = 0;
  double_conversion::DoubleToStringConverter::DoubleToAscii(v, double_conversion::DoubleToStringConverter::SHORTEST, 0,
                                                            digits, sizeof digits, &negative, &length, &point);
  const std::string d(digits, static_cast<size_t>(length));
  // The value is 0.d × 10^point.
  std::string fixed;
  if (point <= 0)
    fixed = "0." + std::string(static_cast<size_t>(-point), '0') + d;
  else if (point >= length)
    fixed = d + std::string(static_cast<size_t>(point - length), '0');
  else
    fixed = d.substr(0, static_cast<size_t>(point)) + "." + d.substr(static_cast<size_t>(point));
  const int exponent = point - 1;
  std::string sci = d.substr(0, 1);
  if (length > 1) sci += "." + d.substr(1);
  const int e = exponent < 0 ? -exponent : exponent;
  sci += exponent < 0 ? "e-" : "e+";
  if (e < 10) sci += '0';
  sci += std::to_string(e);
  const std::string& body = fixed.size() <= sci.size() ? fixed : sci;
  return negative ? "-" + body : body;
}

// fast_float reads like the standard from_chars of the general format; a text whose value falls
// below the smallest double is refused, as it always was, rather than read as 0.
bool parse_real(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > 64) return false;
  double v = 0;
  auto [ptr, ec] = fast_float::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  if (v == 0) {
    const std::string_view mantissa = s.substr(0, s.find_first_of("eE"));
    if (mantissa.find_first_of("123456789") != std::string_view::npos) return false;
  }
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
