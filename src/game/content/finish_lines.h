// The finish line templates "FinishPrefabs/FinishLine0" to "FinishLine3" (one per opponent count)
// and "FinishLine4" (the event race): the "Finish" trigger across the lanes with its confetti, and
// the braked run-out with its prize zones after it.
#pragma once

#include <array>

namespace rl::game {

/// The multiplier of each prize zone, in the order the car reaches them.
inline constexpr std::array<int, 9> kPrizeMultipliers{2, 3, 4, 5, 6, 7, 8, 9, 10};
/// Metres from the finish line to the first prize zone, and the length of each. The run-out brake
/// stops a car in about the square of its finishing speed, so even zones ask ever more speed of
/// the high multipliers: about 100 km/h reaches the 3 line, 150 km/h the 6, 200 km/h the 10.
inline constexpr float kFirstPrizeZoneM = 25.0f;
inline constexpr float kPrizeZoneLengthM = 14.0f;

/// m/s² the run-out brakes the winning car with, short of the tyres' grip: from 100 to 200 km/h
/// it comes to rest over the prize lines, 45 to 145 m after the finish.
inline constexpr float kRunOutBrakeDecel = 8.0f;

/// Registers the five finish line templates under their resource paths.
void RegisterFinishLines();

}  // namespace rl::game
