// The cars' part of the automation state: `player` and `opponents`.
#pragma once

#include "game/vehicle/vehicle_records.h"

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

template <RecordVariant V, RecordVariant S>
class PlayerCar;

/// The main race's player car (null without one): speed, gear, ratios, throttle, flags, wheels.
nlohmann::json PlayerCarState();
/// The same for either player car; null for none.
nlohmann::json PlayerCarState(const PlayerCar<RecordVariant::Two, RecordVariant::Plain>* car);
nlohmann::json PlayerCarState(const PlayerCar<RecordVariant::Three, RecordVariant::Three>* car);
/// Every opponent in creation order: name, speed, gear, z position, finished.
nlohmann::json OpponentsState();

/// Adds the state keys `player` and `opponents`.
void RegisterVehicleAutomation(Engine& engine);

}  // namespace rl::game
