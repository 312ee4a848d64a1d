// The finish line templates "FinishPrefabs/FinishLine0" to "FinishLine3" (one per opponent count)
// and "FinishLine4" (the event race): the "Finish" trigger across the lanes with its confetti, and
// the run-out of prize zones after it.
#pragma once

#include <array>

namespace rl::game {

/// The multiplier of each prize zone, in the order the car reaches them.
inline constexpr std::array<int, 9> kPrizeMultipliers{2, 3, 4, 5, 6, 7, 8, 9, 10};
/// Metres from the finish line to the first prize zone; the zones after it grow longer, so the
/// high multipliers take a fast finish.
inline constexpr float kFirstPrizeZoneM = 6.0f;
inline constexpr float kPrizeZoneLengthM = 8.0f;
inline constexpr float kPrizeZoneGrowthM = 2.0f;

/// Registers the five finish line templates under their resource paths.
void RegisterFinishLines();

}  // namespace rl::game
