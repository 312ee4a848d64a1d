// The nitro parts of the automation state: `hud` gains the slow-motion needle (`oran`) and the
// taps (`lastNitroTapCount`) beside the screen's own values, and `nitro` tells the offers and the
// nitro timers.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// The live nitro panels' state; null while the scene has none.
nlohmann::json NitroState();
/// Adds the `nitro` state and the needle to the `hud` state (again at every scene start: the same functions).
void RegisterNitroAutomation(Engine& engine);

}  // namespace rl::game
