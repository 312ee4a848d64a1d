// The player car templates 0..14 (0-5 ordinary, 6-11 boss cars, 12-14 event prizes).
#pragma once

#include "platform/scene/math.h"
#include "platform/scene/world.h"

#include <vector>

namespace rl::game {

/// Where the player's car stands at the start line (the lane at x = 0), metres.
inline constexpr Vector3 kPlayerStart{0.0f, 0.5f, 0.0f};

/// One template per car; the root is the car, its first child ("Body") the car body.
std::vector<Template> PlayerCarTemplates();
/// The event race controller's own templates of the same cars, each body also carrying the event
/// car's controller.
std::vector<Template> EventPlayerCarTemplates();

}  // namespace rl::game
