// The race controller's part of the automation state: `race`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

class FinishOrder;

/// `race`: the race state by name and the controller's fields by name; null while no race
/// controller is in the scene.
void RegisterRaceAutomation(Engine& engine);

nlohmann::json RaceState();
/// The finishing order's part of a race controller's state: `enemiesInLevel` (the opponents still
/// racing, by name), `finishOrder`, `playerFinishIndex`, `isPlayerFinishLine`.
nlohmann::json FinishOrderState(const FinishOrder& order);

}  // namespace rl::game
