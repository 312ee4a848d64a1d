// The event scene's race, car and lever in the automation state: `race`, `player` and `lever` read
// the event race's while they exist, the main race's otherwise.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `race` of the event race controller; null without one.
nlohmann::json EventRaceState();

/// Makes `race`, `player` and `lever` follow whichever race controller and car the scene has.
void RegisterEventRaceAutomation(Engine& engine);

}  // namespace rl::game
