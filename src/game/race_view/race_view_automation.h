// The `raceView` automation state: what the race view shows this frame: speed feel, blur, nudge,
// the place and the gap to the leader, and each rival with its gap, whether it is in view and its
// marker when it is not.
#pragma once

#include <nlohmann/json.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

nlohmann::json RaceViewState();
void RegisterRaceViewAutomation(Engine& engine);

}  // namespace rl::game
