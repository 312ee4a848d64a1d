// The event scene's screen: one portrait canvas with the event lobby (time left, the group's four
// stages and prize, the start button), the event race's display and the end-of-race panels, every
// widget named after the HUDevent field that holds it.
#pragma once

namespace rl {
class GameObject;
}

namespace rl::game {

class HUDevent;

/// Builds the event canvas with its HUDevent; `trafficLight` is the start light it switches on.
/// `gearArea` is left empty for the event lever's layout.
HUDevent* PlaceEventScreen(GameObject* trafficLight);

}  // namespace rl::game
