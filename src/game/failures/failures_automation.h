// The `failures` automation state: which failure panel is open, its countdown, whether a way out
// is under way, and the oil bar with its more-fuel button.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// Null without failure panels in the scene.
nlohmann::json FailuresState();

/// Adds the `failures` state to `engine`'s automation (the panels' buttons are tapped by name).
void RegisterFailuresAutomation(Engine& engine);

}  // namespace rl::game
