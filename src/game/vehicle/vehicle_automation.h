// The cars' part of the automation state: `player` and `opponents`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// The player's car (null without one): speed, gear, ratios, throttle, flags, wheels.
nlohmann::json PlayerCarState();
/// Every opponent in creation order: name, speed, gear, z position, finished.
nlohmann::json OpponentsState();

/// Adds the state keys `player` and `opponents`.
void RegisterVehicleAutomation(Engine& engine);

}  // namespace rl::game
