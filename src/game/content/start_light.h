// The start gantry over the lanes and its countdown lamps.
#pragma once

#include "game/content/track_layout.h"

namespace rl {
class GameObject;
}

namespace rl::game {

/// Places the gantry over the player's lane and `lanes` − 1 opponent lanes; returns the start light
/// ("TrafficLight", switched off) that the race screen switches on to count down. In the event
/// scene the start signal goes to the event race.
GameObject* PlaceStartLight(int lanes = kOpponentSlots + 1, bool eventScene = false);

}  // namespace rl::game
