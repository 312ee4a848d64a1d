// The `telemetry` part of the automation state: what the recorder holds of the race and what the
// result panel's chart shows of it.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// Null outside the main race scene.
nlohmann::json TelemetryState();
void RegisterTelemetryAutomation(Engine& engine);

}  // namespace rl::game
