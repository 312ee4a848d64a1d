/*
 * Turns the level reached after a win into a position in its boss cycle and picks one unowned car
 * for it, or 0 when that position earns none.
 */
#include "game/results/car_offer.h"

#include "platform/device/random.h"

#include <vector>

namespace rl::game {

namespace {

int RandomLocked(int first, int last, const std::function<bool(int)>& isOwned) {
  std::vector<int> candidates;
  for (int car = first; car <= last; ++car)
    if (!isOwned(car)) candidates.push_back(car);
  if (candidates.empty()) return 0;
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

int CarToOffer(int level, int bossLevelDensity, const std::function<bool(int)>& isOwned) {
  // Without boss levels there are no cycles to place an offer in.
  if (bossLevelDensity < 1) return 0;
  const int won = level - 1;
  const int inCycle = won % bossLevelDensity;  // 0: the boss level closing the cycle
  // With a boss every 5 levels, level 9 gives won 8 and inCycle 3. Level 4 also gives 3 but fails
  // the second test, being in the first cycle.
  if (inCycle == 3 && bossLevelDensity < level) return RandomLocked(0, kLastOrdinaryCar, isOwned);
  if (inCycle != 0) return 0;
  // With the same density, level 6 tries car 6 and level 11 car 7; an owned one falls through to
  // the random boss pick.
  for (int k = 1; k <= kLastBossCar - kLastOrdinaryCar; ++k) {
    const int car = kLastOrdinaryCar + k;
    if (level == k * bossLevelDensity + 1 && !isOwned(car)) return car;
  }
  return RandomLocked(kFirstBossCar, kLastBossCar, isOwned);
}

}  // namespace rl::game
