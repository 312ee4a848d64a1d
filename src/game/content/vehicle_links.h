// The cars' links to the main race controller, and the cars' automation state.
#pragma once

namespace rl {
class Engine;
}

namespace rl::game {

/// The cars see LevelManager as their main race controller; adds the `player` and `opponents` state.
void InstallVehicleLinks(Engine& engine);

}  // namespace rl::game
