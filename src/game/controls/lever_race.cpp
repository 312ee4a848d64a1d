/*
 * Builds the gear-change report; the cast drops the fraction, so 87.9 gives "87 KMh".
 */
#include "game/controls/lever_race.h"

namespace rl::game {

GearChangeReport GearChangeReport::Of(int previousGear, int newGear, float kmh) {
  return {previousGear, static_cast<double>(newGear), std::to_string(static_cast<int>(kmh)) + " KMh"};
}

}  // namespace rl::game
