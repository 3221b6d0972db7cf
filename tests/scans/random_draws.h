// Draws from a Mersenne twister made the same way on every standard library
// (the library's own distributions may differ between them), so that a
// seed gives the same synthetic scans everywhere. Two draws in one
// expression go in a braced list, which is worked out in order, or in
// statements of their own: the order of a call's arguments is the
// compiler's.
#pragma once

#include <cstdint>
#include <random>

namespace tal::talscan::testing {

// Uniform in [low, high).
inline double uniform(std::mt19937& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
}

// Uniform among low to high, both included.
inline int uniform_int(std::mt19937& random, int low, int high) {
  return low +
         static_cast<int>(static_cast<std::uint64_t>(random()) * static_cast<std::uint64_t>(high - low + 1) >> 32);
}

inline bool chance(std::mt19937& random, double probability) { return uniform(random, 0, 1) < probability; }

}  // namespace tal::talscan::testing
