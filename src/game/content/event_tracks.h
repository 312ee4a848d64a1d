// The event race's four winter tracks (by track index 0 to 3) and their opponents' names.
#pragma once

#include "platform/scene/world.h"

#include <array>
#include <string>
#include <vector>

namespace rl::game {

/// Finish distance of each event track, metres from the start line; the first stage of a group
/// (track 1) is the shortest, the fourth (track 0) the longest.
inline constexpr std::array<float, 4> kEventTrackLengthsM{560, 400, 450, 500};

/// The opponent of each event track.
std::vector<std::string> EventOpponentNames();

std::vector<Template> EventTrackTemplates();

}  // namespace rl::game
