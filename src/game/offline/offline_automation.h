// The automation state of the start scene's offline check.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// `offline`: what the last pass through the start scene found (`hours`, `rate`, `kazanilanPara`,
/// `earned`, `panelShown`, `claimed`), kept after the scene moved on; null before the first pass.
nlohmann::json OfflineState();
void RegisterOfflineAutomation(Engine& engine);

}  // namespace rl::game
