// Where the lanes lie: the player's lane at x = 0, the opponents' lanes side by side to its left
// (the chase camera sits to the right), everyone starting on the line z = 0.
#pragma once

#include "platform/scene/math.h"

namespace rl::game {

/// Metres from one lane's centre to the next; each lane is one road strip this wide. Narrow enough
/// that the chase camera, riding to the player's right, sees the next lane's car beside the player.
inline constexpr float kLaneWidthM = 3.0f;
inline constexpr int kOpponentSlots = 3;
/// Height of an opponent's start point above the road (its strip is laid this far below it).
inline constexpr float kOpponentStartHeightM = 0.92f;

/// Centre x of lane `lane` (0 the player's, 1 to 3 the opponent slots 0 to 2).
inline constexpr float LaneX(int lane) {
  return -kLaneWidthM * static_cast<float>(lane);
}
/// Start point of opponent slot `slot`.
inline constexpr Vector3 OpponentStart(int slot) {
  return {LaneX(slot + 1), kOpponentStartHeightM, 0.0f};
}

/// Metres of road behind the start line, and past the finish line for the prize zones to roll out.
inline constexpr float kRoadBehindStartM = 40.0f;
inline constexpr float kRunOutM = 260.0f;

}  // namespace rl::game
