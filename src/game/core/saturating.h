// Coin totals, levels and counts held at the bounds of their stored 32-bit type instead of wrapping:
// a player at the top keeps the top, never a negative total.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rl::game {

/// a + b, held to the 32-bit range.
inline int SaturatingAdd(int a, int64_t b) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  // b beyond the range already saturates; clamping it first keeps the sum inside 64 bits.
  return static_cast<int>(std::clamp(static_cast<int64_t>(a) + std::clamp(b, 2 * kMin, 2 * kMax), kMin, kMax));
}

}  // namespace rl::game
