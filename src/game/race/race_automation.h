// The race controller's part of the automation state: `race`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `race`: the race state by name and the controller's fields by name; null while no race
/// controller is in the scene.
void RegisterRaceAutomation(Engine& engine);

nlohmann::json RaceState();

}  // namespace rl::game
