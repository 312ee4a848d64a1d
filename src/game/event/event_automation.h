// The `event` part of the automation state: the player's place in the event (always, from the
// profile) and, while the event screen lives, what its lobby shows.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

nlohmann::json EventState();
/// Adds the `event` state.
void RegisterEventAutomation(Engine& engine);

}  // namespace rl::game
