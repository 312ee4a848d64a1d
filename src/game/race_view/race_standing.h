// Where the player stands in the race and where an unseen rival's marker goes: plain figures from
// the cars' positions along the road and the camera's view of them.
#pragma once

#include "platform/scene/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace rl::game {

struct RivalPosition {
  /// Metres along the road (the race runs towards +z).
  float z = 0.0f;
  bool finished = false;
};

struct Standing {
  /// 1 leads; a rival that has finished is ahead of a player still racing.
  int place = 1;
  /// Cars in the race, the player's included.
  int of = 1;
  /// Metres to the leader while behind (positive); while leading, minus the lead over the next car
  /// (0 racing alone or when every rival has finished).
  float gapToLeaderM = 0.0f;
};

Standing StandingOf(float playerZ, const std::vector<RivalPosition>& rivals);

/// Whole metres from the player's side, `unit` after a blank: "+5 m" the player is in front,
/// "-12 m" behind, "0 m" level.
std::string GapText(float playerAheadM, std::string_view unit);
/// The whole metres GapText shows, sign included: the text changes only when this does.
long GapMetres(float playerAheadM);

struct EdgeMarker {
  bool shown = false;
  /// The rival lies off the left edge (else the right).
  bool left = false;
  /// Height of the rival on the screen, 0 (bottom) to 1 (top), not yet kept inside it.
  float y = 0.0f;
};

/// A marker for a car at viewport point `viewport` (z: metres in front of the camera) when it is out
/// of view; a car behind the camera is marked at the bottom, on the side it lies.
EdgeMarker EdgeMarkerFor(Vector3 viewport);

/// Moves the heights `ys`, given top to bottom, into [lowest, highest] so that each lies at least
/// `spacing` below the one before, each as near its own height as the others allow. With more
/// markers than the band holds, they keep the spacing and run below `lowest`.
void StackMarkers(std::vector<float>& ys, float lowest, float highest, float spacing);

/// How fast the race feels, 0 (standing) to 1 (flat out), from the speed in km/h.
float SpeedFeel(float kmh);

}  // namespace rl::game
