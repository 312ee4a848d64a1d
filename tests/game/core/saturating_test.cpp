// Sums of coins, levels and counts stop at the ends of the 32-bit range instead of wrapping.
#include "game/core/saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace rl::game {
namespace {

TEST(SaturatingAdd, StopsAtEachEndOfTheRangeAndIsExactInside) {
  struct Case {
    int a;
    int64_t b;
    int sum;
  } const cases[] = {
      {100, 45, 145},
      {2147483600, 65, INT_MAX},
      {INT_MAX, 1, INT_MAX},
      {INT_MAX, INT64_MAX, INT_MAX},
      {-10, -INT64_MAX, INT_MIN},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN, INT_MAX, -1},
      {0, 3LL * INT_MAX, INT_MAX},
      {INT_MAX, -1, INT_MAX - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace rl::game
