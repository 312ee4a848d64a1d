// Which car a won race unlocks for a video: the next boss car after each boss level, a random
// locked ordinary car at the third level of every later cycle.
#pragma once

#include <functional>

namespace rl::game {

/// Ordinary cars 0..5 (the shop's pool too), boss cars 6..11.
inline constexpr int kLastOrdinaryCar = 5;
inline constexpr int kFirstBossCar = 6;
inline constexpr int kLastBossCar = 11;

/// The car to offer once the level has been raised to `level` after a win (the race won was
/// `level` - 1), with a boss level every `bossLevelDensity` levels; 0 for none. Random choices
/// take the generator's next whole number.
int CarToOffer(int level, int bossLevelDensity, const std::function<bool(int car)>& isOwned);

}  // namespace rl::game
