#pragma once
// Shared number helpers: tolerant comparisons of reals and the game's number texts.
#include <string>
#include <string_view>

namespace bungeo {

// Two reals closer than this count as equal, in equality and ordering alike.
inline constexpr double kEpsilon = 0.00001;

inline bool real_eq(double a, double b) { return (a - b) < kEpsilon && (b - a) < kEpsilon; }
inline bool real_ne(double a, double b) { return !real_eq(a, b); }
inline bool real_lt(double a, double b) { return a < b && !real_eq(a, b); }
inline bool real_gt(double a, double b) { return a > b && !real_eq(a, b); }
inline bool real_le(double a, double b) { return !real_gt(a, b); }
inline bool real_ge(double a, double b) { return !real_lt(a, b); }
// A number used as a condition is true above 0.5.
inline bool truthy(double v) { return v > 0.5; }

// floor(m * 100) with a "," between groups of three digits: 12345.67 -> "1,234,567".
std::string money_text(double m);
// The value in money units written plainly, followed by "00".
std::string hundreds_text(double m);
// A number joined into a text: whole without a point, otherwise exactly two decimals.
std::string num_text(double v);
// Shortest decimal form that reads back to exactly the same double, locale-free.
std::string exact_text(double v);
// Reads a whole string as a finite real; false for anything else (garbage, NaN, infinity, trailing text).
bool parse_real(std::string_view s, double& out);
// "#" stands for a line break in every displayed text.
std::string hash_to_newlines(std::string_view s);

}  // namespace bungeo
