// The player's car's view of the main race screen: the race screen, its failure and result
// panels, the gear lever, the chase camera and the track's prize lines, which all build on the
// cars.
#pragma once

namespace rl {
class Engine;
}

namespace rl::game {

/// Links the car to the race screen for the whole run and adds the car's automation state.
void InstallVehicleLinks(Engine& engine);

}  // namespace rl::game
