// The main race scene's screen: one portrait canvas with the pre-race menu, the in-race display
// and the panels, every widget named after the HUD field that holds it.
#pragma once

namespace rl {
class GameObject;
}

namespace rl::game {

class HUD;

/// Builds the race canvas with its HUD; `trafficLight` is the start light the HUD switches on.
HUD* PlaceRaceScreen(GameObject* trafficLight);

/// The level progress knob the HUD places once per level of the boss cycle.
void RegisterLevelCircleKnob();

}  // namespace rl::game
