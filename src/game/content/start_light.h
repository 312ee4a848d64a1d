// The start gantry over the lanes and its countdown lamps.
#pragma once

namespace rl {
class GameObject;
}

namespace rl::game {

/// Places the gantry; returns the start light ("TrafficLight", switched off) that the race screen
/// switches on to count down.
GameObject* PlaceStartLight();

}  // namespace rl::game
