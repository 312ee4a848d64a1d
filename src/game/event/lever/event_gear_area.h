// The event race's lever layout: the five-gear H gate of the main race, carrying the event knob
// and slots.
#pragma once

namespace rl {
class GameObject;
class Transform;
}  // namespace rl

namespace rl::game {

/// Builds the layout under `parent` (the event screen's gear area, hidden until the race starts);
/// the layout itself is active, so it shows with its parent.
GameObject* BuildEventGearArea(Transform& parent);

}  // namespace rl::game
