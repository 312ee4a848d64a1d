// The `upgrades` automation state: the slot mode, the coins, the per-scene offer state and each
// button's level, price and look.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rl {
class Engine;
}

namespace rl::game {

/// Every upgrade's level, maximum and price; with a panel in the scene also its per-scene state and
/// each button's look, texts and interactability (null where nothing was refreshed yet).
nlohmann::json UpgradesState();

/// Adds the `upgrades` state to `engine`'s automation (buying is the UI `tap` on a button's name).
void RegisterUpgradesAutomation(Engine& engine);

}  // namespace rl::game
