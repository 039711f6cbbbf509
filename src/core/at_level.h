#pragma once
// Reading the economy tables at a level.
#include <array>
#include <cmath>
#include <cstddef>

namespace bungeo {

// The entry of a table at a level (a price, a name); a level past either end of the table reads
// the nearest entry, so that no table is ever read past its end.
template <class T, std::size_t N>
const T& at_level(const std::array<T, N>& table, double level) {
  if (!(level > 0)) return table[0];
  const double i = std::floor(level);
  return i >= static_cast<double>(N - 1) ? table[N - 1] : table[static_cast<std::size_t>(i)];
}

}  // namespace bungeo
