// The `hud` part of the automation state: the race settings the race screen derived this scene.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// The live HUD's derived values; null while the scene has none.
nlohmann::json HudState();
/// Adds the `hud` state.
void RegisterHudAutomation(Engine& engine);

}  // namespace rl::game
