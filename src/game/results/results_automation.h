// The `results` part of the automation state: which result panel shows, the prize and the payment.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// Null while the race screen has no result panels.
nlohmann::json ResultsState();
void RegisterResultsAutomation(Engine& engine);

}  // namespace rl::game
